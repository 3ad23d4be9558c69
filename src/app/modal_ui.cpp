#include "app/modal_ui.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace zorvik {

namespace {
// The title bar's buttons, icon and margins, generously.
constexpr int TITLE_BAR_ROOM = 150;

// A window narrower than this has its title shortened by the window manager.
int widthForTitle(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);  // as many window managers draw titles
    return QFontMetrics(font).horizontalAdvance(title) + TITLE_BAR_ROOM;
}
}  // namespace

void DesktopModalUi::showMessage(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    // The box fixes its own size from its layout, so the width goes there.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

std::optional<QString> DesktopModalUi::askText(QWidget* parent, const QString& title, const QString& prompt,
                                               const QString& initialText) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initialText);
    // Its layout sets its minimum size, but a size given before it is shown stays.
    const QSize natural = dialog.sizeHint();
    dialog.resize(std::max(natural.width(), widthForTitle(title)), natural.height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString saveFolderProblem(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir()) return {};
    return QStringLiteral("文件夹“%1”不存在。请选择一个已有的文件夹。").arg(QDir::toNativeSeparators(folder));
}

namespace {
// Qt's translation has no words for the file kinds it names in the Type column.
// Runs on the file model's gatherer thread as well.
class ChineseFileKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("驱动器");
        if (info.isFile())
            return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix() + QStringLiteral(" 文件");
        if (info.isDir()) return QStringLiteral("文件夹");
        if (info.isSymLink()) return QStringLiteral("快捷方式");  // its target is gone
        return QStringLiteral("未知");
    }
};

// Qt's file model writes sizes and dates in the system's language, which need not be the program's.
class ChineseSizesAndDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        enum { SIZE = 1, DATE_MODIFIED = 3 };
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || (index.column() != SIZE && index.column() != DATE_MODIFIED))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == DATE_MODIFIED) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
    }
};

// Qt's own file dialog accepts a save name inside a folder that does not exist; this one says so and
// stays open.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty()) {
            if (const QString problem = saveFolderProblem(files.constFirst()); !problem.isEmpty()) {
                QMessageBox::warning(this, windowTitle(), problem);
                return;
            }
        }
        QFileDialog::accept();
    }
};
}  // namespace

static std::optional<QString> runFileDialog(QWidget* parent, const FileDialogOptions& options,
                                            QFileDialog::AcceptMode mode) {
    // Outlives the dialog, which only borrows it.
    ChineseFileKinds kinds;
    FileDialog dialog(parent);
    dialog.setIconProvider(&kinds);
    dialog.setProxyModel(new ChineseSizesAndDates(&dialog));
    dialog.setObjectName(options.name);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(options.filter);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setDirectory(options.initialDirectory);
    if (!options.preselectedFile.isEmpty()) dialog.selectFile(options.preselectedFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DesktopModalUi::openFileName(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<QString> DesktopModalUi::saveFileName(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

bool DesktopModalUi::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void DesktopModalUi::setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace zorvik
