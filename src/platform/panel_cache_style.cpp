#include "platform/panel_cache_style.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <cmath>
#include <utility>
#include <vector>

namespace tavrel::platform {

namespace {

class CPanelCacheStyle final : public QProxyStyle {
  public:
    // Takes base.
    explicit CPanelCacheStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || frame == nullptr || painter == nullptr) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = Target(*painter)->devicePixelRatio();
        if (!Cacheable(*painter, ratio)) {
            DrawPanel(*frame, *painter, widget);
            return;
        }
        const Key key{frame->rect.size(),
                      static_cast<int>(frame->state),
                      frame->lineWidth,
                      static_cast<int>(frame->features),
                      frame->palette.cacheKey(),
                      static_cast<int>(frame->direction),
                      ratio};
        painter->drawPixmap(frame->rect.topLeft(), Picture(key, *frame, widget));
    }

  private:
    struct Key {
        QSize size;
        int state = 0;
        int lineWidth = 0;
        int features = 0;
        qint64 palette = 0;
        int direction = 0;
        qreal ratio = 1;
        bool operator==(const Key&) const = default;
    };

    void DrawPanel(const QStyleOptionFrame& frame, QPainter& painter, const QWidget* widget) const {
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &frame, &painter, widget);
        if (NeedsFieldOutline(frame.palette, frame.lineWidth > 0,
                              (frame.state & State_HasFocus) != 0)) {
            FieldOutline(painter, frame.rect, frame.palette);
        }
    }

    const QPixmap& Picture(const Key& key, const QStyleOptionFrame& frame,
                           const QWidget* widget) const {
        for (const auto& [made, picture] : m_pictures) {
            if (made == key) {
                return picture;
            }
        }
        // A window holds a few sizes in a few states; a palette or size that changed leaves
        // its pictures behind, which go when there are too many.
        if (m_pictures.size() >= kMostPictures) {
            m_pictures.erase(m_pictures.begin());
        }
        QPixmap picture(key.size * static_cast<int>(key.ratio));
        picture.setDevicePixelRatio(key.ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = frame;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter onPicture(&picture);
        DrawPanel(atOrigin, onPicture, widget);
        onPicture.end();
        m_pictures.emplace_back(key, std::move(picture));
        return m_pictures.back().second;
    }

    static constexpr std::size_t kMostPictures = 32;
    mutable std::vector<std::pair<Key, QPixmap>> m_pictures;

    // What the painter's pixels land on: a widget painting is redirected into its window's
    // buffer or the image it is rendered into, whose pixel ratio may not be the widget's.
    static const QPaintDevice* Target(const QPainter& painter) {
        const QPaintEngine* engine = painter.paintEngine();
        return engine != nullptr && engine->paintDevice() != nullptr ? engine->paintDevice()
                                                                     : painter.device();
    }

    // A picture is drawn pixel for pixel only where the painter neither scales nor turns, and
    // at a whole pixel ratio; elsewhere the style draws as it would.
    static bool Cacheable(const QPainter& painter, qreal ratio) {
        if (std::floor(ratio) != ratio || ratio < 1) {
            return false;
        }
        // From the painter's coordinates to the device's pixels: the pixel ratio, and a shift.
        const QTransform toPixels = painter.deviceTransform();
        return toPixels.type() <= QTransform::TxScale && toPixels.m11() == ratio &&
               toPixels.m22() == ratio;
    }
};

}  // namespace

QStyle* MakePanelCacheStyle(QStyle* base) {
    return new CPanelCacheStyle(base);
}

bool DrawsFieldOutline(const QStyle* style) {
    return dynamic_cast<const CPanelCacheStyle*>(style) != nullptr;
}

bool NeedsFieldOutline(const QPalette& palette, bool framed, bool focused) {
    return framed && !focused &&
           palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

void FieldOutline(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const auto mix = [](int from, int to) { return from + (to - from) * 2 / 5; };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(mix(base.red(), text.red()), mix(base.green(), text.green()),
                          mix(base.blue(), text.blue())));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    painter.restore();
}

QStyle* PanelCacheStyle() {
    // Made again when the application's style changes, so that the panel looks like the rest.
    static QPointer<QStyle> style;
    static QString madeFor;
    QStyle* application = QApplication::style();
    const QString name = application != nullptr ? application->name() : QString();
    if (name.isEmpty()) {
        return nullptr;
    }
    if (style.isNull() || madeFor != name) {
        QStyle* base = QStyleFactory::create(name);
        if (base == nullptr) {
            return nullptr;
        }
        // Owned by the application, like the style it stands beside; the old one stays for
        // the widgets still using it.
        style = MakePanelCacheStyle(base);
        style->setParent(qApp);
        madeFor = name;
    }
    return style.data();
}

}  // namespace tavrel::platform
