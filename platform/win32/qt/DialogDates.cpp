#include "win32/qt/DialogDates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The file system model's columns of the name, the size, the type and the last change.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

class TDefaultLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && model != nullptr) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kSizeColumn && !model->isDir(source))
                return QLocale().formattedDataSize(model->size(source));
            if (index.column() == kDateColumn)
                return QLocale().toString(model->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void FileColumnsInDefaultLocale(QWidget& dialog)
{
    auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
    if (fileDialog == nullptr || fileDialog->proxyModel() != nullptr)
        return;
    fileDialog->setProxyModel(new TDefaultLocaleColumns(fileDialog));
    // A size, a type and a date are read whole ("11,16 KiB", "Verzeichnis"), not cut to
    // "11,...KiB" and "Ver…nis" by the columns' default widths; the name takes the room left.
    if (auto* liste = fileDialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (const int spalte : {kSizeColumn, kTypeColumn, kDateColumn})
            liste->header()->setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
        liste->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    }
}
