#pragma once
// The dialog component `cd` on Qt's file and colour dialogs and our font dialog. Each
// dialog answers from the DialogScript while one is active.
#include "platform/CommonDialog.h"

namespace obre::qt {

class QtCommonDialog : public platform::CommonDialog {
public:
    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowColor() override;
    bool ShowFont() override;

private:
    bool showFile(bool save);
};

}  // namespace obre::qt
