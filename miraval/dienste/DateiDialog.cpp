/*
 * Subclasses Qt's file dialog so that a name typed for any-file mode is resolved against the
 * dialog's folder before Qt's own accept runs.
 */
#include "miraval/dienste/DateiDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>

void TDateiDialog::accept()
{
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name != nullptr && fileMode() == AnyFile && !name->text().isEmpty()) {
        // A relative typed name is resolved against directory(), the folder the dialog shows, so
        // "vorlagen" means the dialog's subfolder.
        const QFileInfo getippt(directory(), name->text());
        if (getippt.isDir()) {
            setDirectory(getippt.absoluteFilePath());
            name->clear();
            // Its list of the names that match would stay open, empty, over the type list.
            if (QCompleter* liste = name->completer(); liste != nullptr && liste->popup() != nullptr)
                liste->popup()->hide();
            return;
        }
        // Only the file-name part is tested for a dot, so with default suffix "azx" the name
        // "plan" becomes "plan.azx", while "plan.v2" stays as typed.
        if (!defaultSuffix().isEmpty() && !getippt.fileName().contains(u'.'))
            name->setText(name->text() + u'.' + defaultSuffix());
    }
    QFileDialog::accept();
}
