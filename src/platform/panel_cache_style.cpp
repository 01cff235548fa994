#include "platform/panel_cache_style.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <cmath>

namespace tavrel::platform {

namespace {

class CPanelCacheStyle final : public QProxyStyle {
  public:
    // Takes base.
    explicit CPanelCacheStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || frame == nullptr || painter == nullptr ||
            !Cacheable(*painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = Target(*painter)->devicePixelRatio();
        const QString key = QStringLiteral("tavrel-panel-%1x%2-%3-%4-%5-%6-%7-%8")
                                .arg(frame->rect.width())
                                .arg(frame->rect.height())
                                .arg(static_cast<int>(frame->state))
                                .arg(frame->lineWidth)
                                .arg(static_cast<int>(frame->features))
                                .arg(frame->palette.cacheKey())
                                .arg(static_cast<int>(frame->direction))
                                .arg(ratio);
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = QPixmap(frame->rect.size() * static_cast<int>(ratio));
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QStyleOptionFrame atOrigin = *frame;
            atOrigin.rect.moveTopLeft(QPoint(0, 0));
            QPainter onPicture(&picture);
            onPicture.setRenderHints(painter->renderHints());
            QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
            onPicture.end();
            QPixmapCache::insert(key, picture);
        }
        painter->drawPixmap(frame->rect.topLeft(), picture);
    }

  private:
    // What the painter's pixels land on: a widget painting is redirected into its window's
    // buffer or the image it is rendered into, whose pixel ratio may not be the widget's.
    static const QPaintDevice* Target(const QPainter& painter) {
        const QPaintEngine* engine = painter.paintEngine();
        return engine != nullptr && engine->paintDevice() != nullptr ? engine->paintDevice()
                                                                     : painter.device();
    }

    // A picture is drawn pixel for pixel only where the painter neither scales nor turns, and
    // at a whole pixel ratio; elsewhere the style draws as it would.
    static bool Cacheable(const QPainter& painter) {
        const qreal ratio = Target(painter)->devicePixelRatio();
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
