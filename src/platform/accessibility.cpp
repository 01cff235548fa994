#include "platform/accessibility.h"

#include "platform/controls.h"

namespace {

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    // The class name is matched exactly: a subclass may want an interface of its own.
    if (className == QLatin1String(CUpDown::staticMetaObject.className())) {
        if (auto* upDown = qobject_cast<CUpDown*>(object)) {
            return new CUpDownAccessible(upDown);
        }
    }
    return nullptr;
}

}  // namespace

CUpDownAccessible::CUpDownAccessible(CUpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

QStringList CUpDownAccessible::actionNames() const {
    return {increaseAction(), decreaseAction()};
}

void CUpDownAccessible::doAction(const QString& actionName) {
    auto* upDown = static_cast<CUpDown*>(widget());
    if (!upDown->isEnabled()) {
        return;
    }
    if (actionName == increaseAction()) {
        upDown->Step(1);
    } else if (actionName == decreaseAction()) {
        upDown->Step(-1);
    }
}

QStringList CUpDownAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

void InstallAccessibleFactories() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(&CreateAccessible);
}
