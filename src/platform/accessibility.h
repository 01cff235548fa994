#pragma once

#include <QAccessibleWidget>

class CUpDown;

// What assistive technology sees of an up-down arrow pair: a spin button whose
// increase and decrease actions step it as the arrows would.
class CUpDownAccessible : public QAccessibleWidget {
  public:
    explicit CUpDownAccessible(CUpDown* upDown);

    // Every action a spin button offers, first increase, then decrease.
    QStringList actionNames() const override;
    // Steps up for increase, down for decrease; other names are ignored.
    void doAction(const QString& actionName) override;
    // Neither arrow has a key of its own: the arrows take no focus.
    QStringList keyBindingsForAction(const QString& actionName) const override;
};

// Makes Qt's accessibility use our interfaces for our own controls. Safe to call again.
void InstallAccessibleFactories();
