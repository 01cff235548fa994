#include "platform/icon.h"

#include <QIcon>

CIcon::CIcon() : m_icon(std::make_shared<const QIcon>()) {}

CIcon::CIcon(const QIcon& icon) : m_icon(std::make_shared<const QIcon>(icon)) {}

const QIcon& CIcon::Image() const {
    return *m_icon;
}
