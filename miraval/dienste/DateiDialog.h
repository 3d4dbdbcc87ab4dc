#pragma once
// The file dialog of the program's commands: Qt's own, with a name typed into it judged in the
// dialog's folder. Qt adds the default suffix to a typed name unless that name is a folder,
// but looks for the folder in the program's working folder, not the dialog's: "vorlagen"
// typed and Return, where the dialog shows a folder "vorlagen", saved the file
// "vorlagen.azx" beside it, and a name that is a folder only in the working folder was saved
// without its suffix.

#include <QFileDialog>

class TDateiDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // A name typed in a dialog that takes any file: a folder of the dialog's is entered (the
    // name goes, the dialog stays); any other name without a suffix gets the default suffix
    // before the dialog takes it.
    void accept() override;
};
