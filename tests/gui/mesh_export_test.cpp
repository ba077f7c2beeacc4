// "Export mesh…" in the view window: asked through its dialogs, written on a thread of its own while the windows
// answer, the same file the command line makes from the picture's recipe; a mesh that fails, or a window closed
// during the export, leaves no file.

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"

namespace {

// Answers the question of the solid's thickness with a value, as a user typing it and pressing Enter.
class ThicknessAnswer {
public:
    explicit ThicknessAnswer(double thickness)
    {
        QObject::connect(&poll_, &QTimer::timeout, [thickness] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setDoubleValue(thickness);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
};

class MeshExportTest : public PanelTest {
protected:
    std::string Path(const char* name) const { return QFile::encodeName(dir.filePath(name)).toStdString(); }

    // Right-click in the picture and a click on "Export mesh…".
    void ChooseExport()
    {
        const QPoint at(200, 150);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->Image->mapToGlobal(at));
        QApplication::sendEvent(view->Image, &click);
        QMenu* menu = view->Menu.Menu;
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(view->Menu.ExportMesh).center());
    }

    void WaitForExport()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view->MeshExport->Running(); }, DrawingTimeoutMs));
        EXPECT_TRUE(view->Menu.ExportMesh->isEnabled());
    }

    // A recipe whose every corner takes seconds, so its export runs until it is ended, however fast the machine.
    TRecipe SlowRecipe() const
    {
        TRecipe recipe = view->Recipe;
        recipe.Texts[PanelField::Rov] = "0.9999999^2147483647+X";
        recipe.Texts[PanelField::SegmX] = "3";
        recipe.Texts[PanelField::SegmY] = "3";
        return recipe;
    }

    QTemporaryDir dir;
};

TEST_F(MeshExportTest, TheShownSurfaceIsWrittenAsTheCommandLineWritesItFromTheRecipe)
{
    panel->EditRov->setText("sin(x*2)*cos(y)");
    panel->EditSegmX->setText("14");
    panel->EditSegmY->setText("11");
    StartAndWait();
    for (const char* name : {"shown.obj", "shown.ply", "shown.stl"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        {
            files.Names << QString::fromStdString(path);
            ThicknessAnswer thickness(0.75);
            ChooseExport();
            // The dialogs are answered, the export starts, and the item is off until it has ended.
            ASSERT_TRUE(
                QTest::qWaitFor([&path] { return QFile::exists(QString::fromStdString(path)); }, DrawingTimeoutMs));
            WaitForExport();
        }
        ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
        const std::string again = Path((std::string("again") + name).c_str());
        QProcess velmora;
        const std::string recipe = std::string(name).ends_with(".stl") ? Path("shown.obj") : path;
        velmora.start(VelmoraExecutable,
                      {"--mesh", QString::fromStdString(again), "--recipe", QString::fromStdString(recipe)});
        ASSERT_TRUE(velmora.waitForFinished(DrawingTimeoutMs));
        EXPECT_EQ(velmora.exitCode(), 0) << velmora.readAllStandardError().toStdString();
        EXPECT_EQ(ReadFile(again), ReadFile(path));
    }
    EXPECT_NE(ReadFile(Path("shown.obj")).find("\n# solid: 0.75\n"), std::string::npos);
}

TEST_F(MeshExportTest, TheWindowsAnswerWhileTheMeshIsWritten)
{
    StartAndWait();
    const std::string path = Path("slow.ply");
    view->MeshExport->Start(SlowRecipe(), path);
    ASSERT_TRUE(view->MeshExport->Running());
    EXPECT_FALSE(view->Menu.ExportMesh->isEnabled());
    // A timer's event and a Start of the panel are handled while the export goes on.
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }, DrawingTimeoutMs));
    EXPECT_TRUE(view->MeshExport->Running());
    StartAndWait();
    EXPECT_TRUE(view->MeshExport->Running());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    view->MeshExport->EndNow(); // a whole export's file is the first test's
    WaitForExport();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The export shows its rows done of all while it runs, as the other saves do, and its Cancel leaves no file.
TEST_F(MeshExportTest, TheExportShowsItsProgressAndCancelLeavesNoFile)
{
    StartAndWait();
    view->MeshExport->Start(SlowRecipe(), Path("endless.stl"));
    QProgressDialog* progress = view->MeshExport->Progress;
    ASSERT_TRUE(progress->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->maximum() > 0; }, DrawingTimeoutMs));
    EXPECT_EQ(progress->maximum(), 4); // the rows of a 3 x 3 grid, as the command line's bar counts them
    EXPECT_TRUE(progress->labelText().contains("endless.stl: row 0 of 4")) << progress->labelText().toStdString();

    QSignalSpy ended(view->MeshExport, &TMeshExport::Ended);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(ended.wait(DrawingTimeoutMs));
    EXPECT_FALSE(ended.front().front().toBool());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(view->Menu.ExportMesh->isEnabled());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(MeshExportTest, ClosingTheWindowsDuringAnExportLeavesNoFile)
{
    StartAndWait();
    MakeFile(Path("kept.stl"), "as it was");
    view->MeshExport->Start(SlowRecipe(), Path("kept.stl"));
    ASSERT_TRUE(view->MeshExport->Running());
    owned.reset();
    EXPECT_EQ(ReadFile(Path("kept.stl")), "as it was");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kept.stl"}));
}

TEST_F(MeshExportTest, AMeshThatFailsIsToldAndLeavesNoFile)
{
    StartAndWait();
    struct TCase {
        const char* Formula;
        const char* Name;
        const char* Told;
    };
    const TCase cases[] = {
        {"1/(x-x)", "divided.stl", "Dělení nulou"},
        {"sin(x)", "picture.png", "Velmora writes .stl, .obj and .ply meshes"},
        {"sin(x)", "no/such/folder.obj", "No such file or directory"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRecipe recipe = view->Recipe;
        recipe.Texts[PanelField::Rov] = test.Formula;
        MessageBoxWatcher boxes;
        view->MeshExport->Start(recipe, Path(test.Name));
        ASSERT_TRUE(QTest::qWaitFor([&boxes] { return boxes.Count() > 0; }, DrawingTimeoutMs));
        EXPECT_TRUE(boxes.Last().text.contains(QString::fromUtf8(test.Told))) << boxes.Last().text.toStdString();
        EXPECT_EQ(boxes.Last().icon, QMessageBox::Critical);
        WaitForExport();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace
