#include "platform/paint_dc.h"

#include <QDialog>
#include <QIcon>
#include <QPainter>

#include "platform/cdialog.h"

CPaintDC::CPaintDC(CDialog* dialog) : m_painter(std::make_unique<QPainter>(dialog->Window())) {}

CPaintDC::~CPaintDC() = default;

void CPaintDC::DrawIcon(int x, int y, const CIcon& icon) {
    constexpr int kIconSize = 32;
    icon.Image().paint(m_painter.get(), QRect(x, y, kIconSize, kIconSize));
}
