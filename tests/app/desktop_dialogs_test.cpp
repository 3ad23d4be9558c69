// The desktop's dialogs: Qt's own texts in Chinese once the built-in translation is installed, the
// file dialogs' listings too, save dialogs that refuse a folder that does not exist, and boxes wide
// enough for their whole title.
#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/main_window.h"
#include "app/modal_ui.h"
#include "app/qt_chinese.h"
#include "support/top_level_windows.h"

using namespace zorvik;

// Drives Qt's own widgets and DesktopModalUi and reads back what they show. Some cases only build
// a widget and ask for its default texts. The others make a DesktopModalUi call that blocks in a
// modal dialog: a zero-delay timer queued beforehand fires inside that dialog's event loop, finds
// it through activeModalWidget(), copies what is needed into locals and closes it, and the checks
// run after the call has returned. The translation installed before the first case is state that
// the cases share.
class DesktopDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest skips the test functions when this fails, so no case runs against English texts.
    void initTestCase() { QVERIFY(installQtChinese()); }
    void cleanup() { QCOMPARE(leftOverWindows(), QStringList()); }

    void messageBoxButton() {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zorvik五子棋人机对战"), QStringLiteral("棋局结束，和棋。"),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    }

    void fileDialogTitles() {
        QFileDialog save;
        // Qt wants this option set before the dialog's other properties. It keeps to the widget
        // dialog, whose words come from Qt's translations rather than from the system.
        save.setOption(QFileDialog::DontUseNativeDialog);
        save.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(save.windowTitle(), QStringLiteral("另存为"));
        QFileDialog open;
        open.setOption(QFileDialog::DontUseNativeDialog);
        open.setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(open.windowTitle(), QStringLiteral("打开"));
        QCOMPARE(open.labelText(QFileDialog::FileType), QStringLiteral("文件类型："));
    }

    void fileDialogWordsAreChinese_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void fileDialogWordsAreChinese() {
        QFETCH(bool, save);
        QTemporaryDir dir;
        // A folder, a file with a suffix and one without give the three different wordings of the
        // type column.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("棋谱")));
        for (const auto& [name, bytes] : {std::pair{"对局.gfv", 10}, {"说明", 3}}) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(bytes, 'x'));
        }

        // Read from the shown dialog once its model has listed the folder, which is then closed whatever it showed.
        QMap<QString, QStringList> listed;  // name: size, type
        QStringList words;                  // everything else it shows, mnemonics removed
        // Queued before the blocking call, so it runs once the dialog has its event loop. The
        // locals captured by reference outlive that call.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // Found by the object name Qt gives the detail list. If it is missing, model stays
            // null, the listing is skipped and the dialog is still closed below.
            const auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            const QAbstractItemModel* model = view == nullptr ? nullptr : view->model();
            const auto cell = [&](int row, int column) {
                return model->index(row, column, view->rootIndex()).data().toString();
            };
            // The model fills in from a background thread, so the names can be there before the
            // types. This waits for three rows that each have a type, and gives false on a
            // timeout.
            const bool typed = model != nullptr && QTest::qWaitFor([&] {
                                   if (model->rowCount(view->rootIndex()) != 3) return false;
                                   for (int row = 0; row < 3; ++row)
                                       if (cell(row, 2).isEmpty()) return false;
                                   return true;
                               });
            if (typed) {
                for (int row = 0; row < 3; ++row) {
                    listed[cell(row, 0)] = QStringList{cell(row, 1), cell(row, 2)};
                    // The modification date cannot be predicted, so it only joins the words
                    // checked for Latin letters.
                    words << cell(row, 3);
                }
                for (int column = 0; column < 4; ++column)
                    words << model->headerData(column, Qt::Horizontal).toString();
            }
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->isVisible()) words << label->text();
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->isVisible()) words << button->text() << button->toolTip();
            // A Chinese button text carries its mnemonic in brackets: "打开(&O)" becomes "打开". Left
            // in, the O would fail the letter check below.
            words.replaceInStrings(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)")), QString());
            dialog->reject();
        });
        DesktopModalUi dialogs;
        // The filter matches any name, so that the file without a suffix is listed and the row
        // count can reach 3.
        const FileDialogOptions options{QStringLiteral("文件对话框"), QStringLiteral("全部 (*)"), QStringLiteral("gfv"),
                                        dir.path(), QString()};
        QCOMPARE(save ? dialogs.saveFileName(nullptr, options) : dialogs.openFileName(nullptr, options), std::nullopt);

        // A folder has no size. Had the wait timed out, listed would be empty and this comparison
        // would fail.
        const QMap<QString, QStringList> expected{
            {"棋谱", {"", "文件夹"}}, {"对局.gfv", {"10 字节", "gfv 文件"}}, {"说明", {"3 字节", "文件"}}};
        QCOMPARE(listed, expected);
        for (const QString& word : std::as_const(words))
            QVERIFY2(!word.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(word));
    }

    void saveDialogsRefuseAMissingFolder() {
        QTemporaryDir dir;
        // An empty string means no problem: the folder exists, and the file itself need not.
        QCOMPARE(saveFolderProblem(dir.filePath(QStringLiteral("game.gfv"))), QString());
        // Neither level of this path exists, and the message must name the folder without the
        // file.
        const QString missing = dir.filePath(QStringLiteral("no/such"));
        QCOMPARE(saveFolderProblem(missing + QStringLiteral("/game.gfv")),
                 QStringLiteral("文件夹“%1”不存在。请选择一个已有的文件夹。").arg(missing));
    }

    void boxesAreWideEnoughForTheirTitle_data() {
        QTest::addColumn<bool>("textEntry");
        QTest::newRow("message") << false;
        QTest::newRow("text entry") << true;
    }

    void boxesAreWideEnoughForTheirTitle() {
        QFETCH(bool, textEntry);
        const QString title = MainWindow::MESSAGE_TITLE;
        // Stays 0 if the timer finds no dialog, which then fails the width comparison.
        int shownWidth = 0;
        QTimer::singleShot(0, [&] {
            // Message boxes and input dialogs are both QDialogs, so one cast serves both rows.
            // Accepting the text entry unedited returns its initial "10".
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shownWidth = box->width();
            box->accept();
        });
        DesktopModalUi dialogs;
        if (textEntry)
            QCOMPARE(dialogs.askText(nullptr, title, QStringLiteral("请指定要自动下棋的步数："), QStringLiteral("10")),
                     QStringLiteral("10"));
        else
            dialogs.showMessage(nullptr, title, QStringLiteral("棋局结束，和棋。"));
        // The title in the title bar's font, with room beside it for the bar's buttons.
        QCOMPARE_GE(shownWidth,
                    QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 100);
    }

    // The dialog is never shown; these are the default texts of its buttons.
    void inputDialogButtons() {
        QInputDialog input;
        input.setInputMode(QInputDialog::TextInput);
        QCOMPARE(input.okButtonText(), QStringLiteral("确定"));
        QCOMPARE(input.cancelButtonText(), QStringLiteral("取消"));
    }
};

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(DesktopDialogsTest)
#include "desktop_dialogs_test.moc"
