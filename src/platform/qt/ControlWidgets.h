#pragma once
// One widget per control of a form, chosen by the control's kind, kept in
// step with the control's model, and writing the user's actions back into it.
#include <QObject>
#include <QWidget>

#include "platform/Control.h"

namespace obre::qt {

// Creates the widget of a control inside its parent (nullptr for a control
// without one, such as a timer) and binds it. Connections and filters live in
// `bindings`: deleting it, and clearing the control's observer, unbinds.
QWidget* createControlWidget(platform::Control& control, QWidget* parent, QObject* bindings);

}  // namespace obre::qt
