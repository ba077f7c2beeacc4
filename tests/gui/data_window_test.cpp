// Data in the windows: Open data… or a dropped file makes Start draw the file's heights, the picture the
// headless program draws from the same file; its saved recipe carries the data; Close data draws the formula.

#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include "app/cli/headless_commands.h"
#include "app/image_io/picture_file.h"
#include "app/image_io/read_picture_png.h"
#include "app/panel/picture_recipe.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"

namespace {

class DataWindowTest : public PanelTest {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Drags the file over the widget and drops it there, as a file manager would, and waits until the file is
    // read, off the GUI thread, and taken or refused.
    void Drop(QWidget* widget, const QString& path)
    {
        QSignalSpy opened(panel, &TControl_Panel::DataOpened);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        ASSERT_TRUE(opened.wait(DrawingTimeoutMs)); // the file opens once the drop is over
    }

    // Open data… with the user naming the file.
    void OpenThroughMenu(const QString& path)
    {
        files.Names << path;
        QSignalSpy opened(panel, &TControl_Panel::DataOpened);
        view->Menu.OpenData->trigger();
        ASSERT_TRUE(opened.count() > 0 || opened.wait(DrawingTimeoutMs));
        EXPECT_EQ(files.Asked.last(), QStringLiteral("Open Data"));
    }

    // What velmora --render draws from the file with the panel's first texts.
    TPicture Rendered(const QString& data, const std::vector<std::string>& more = {})
    {
        std::vector<std::string> arguments = {
            "velmora", "--render", Path("rendered.png").toStdString(), "--data", data.toStdString(), "--seed", "0"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        std::FILE* sink = std::tmpfile();
        EXPECT_EQ(RunHeadlessCommand(static_cast<int>(argv.size()), argv.data(), sink, sink), 0);
        std::fclose(sink);
        QFile file(Path("rendered.png"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TPicture picture;
        EXPECT_FALSE(ReadPicturePng(
            std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
            picture));
        return picture;
    }

    QTemporaryDir dir;
};

const QByteArray Grid = ",-2,-1,0,1,2\n-2,0,0.5,1,0.5,0\n-1,0.5,1,nan,1,0.5\n0,1,2,3,2,1\n1,0.5,1,2,1,0.5\n";

TEST_F(DataWindowTest, OpenDataMakesStartDrawTheFileAndCloseDataTheFormula)
{
    MessageBoxWatcher boxes;
    Write("grid.csv", Grid);
    EXPECT_FALSE(view->Menu.CloseData->isEnabled());
    OpenThroughMenu(Path("grid.csv"));
    EXPECT_TRUE(view->Menu.CloseData->isEnabled());
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, Rendered(Path("grid.csv"))));
    EXPECT_EQ(view->Recipe.DataFile.Path, Path("grid.csv").toStdString());
    EXPECT_FALSE(view->Recipe.DataFile.Packed.empty());

    view->Menu.CloseData->trigger();
    EXPECT_FALSE(view->Menu.CloseData->isEnabled());
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(TPanelTexts(), {}, 0)));
    EXPECT_TRUE(view->Recipe.DataFile.Path.empty());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DataWindowTest, ADroppedDataFileOpensAsDataAndBadDataIsNamedWithItsPlace)
{
    Write("grid.txt", Grid);
    Drop(view, Path("grid.txt"));
    EXPECT_TRUE(view->Menu.CloseData->isEnabled());
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, Rendered(Path("grid.txt"))));

    MessageBoxWatcher boxes;
    Write("ragged.csv", "1,2,3\n4,5\n");
    Drop(view, Path("ragged.csv"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text.toStdString(),
              Path("ragged.csv").toStdString() + ":2:4: 2 numbers where the first row has 3");
    EXPECT_TRUE(view->Menu.CloseData->isEnabled()); // the data open before stays
}

// A picture drawn from data carries the data in its recipe: opened, off the GUI thread as every recipe is, it
// opens its data too, and Start draws the same picture; a recipe without data closes the data again.
TEST_F(DataWindowTest, ARecipeOfDataOpensItsDataAndARecipeWithoutDataClosesIt)
{
    MessageBoxWatcher boxes;
    Write("grid.csv", Grid);
    const TPicture rendered = Rendered(Path("grid.csv"));
    ASSERT_TRUE(QFile::rename(Path("rendered.png"), Path("from-data.png")));
    QFile::remove(Path("grid.csv")); // the bytes travel in the recipe

    QSignalSpy opened(panel, &TControl_Panel::RecipeOpened);
    files.Names << Path("from-data.png");
    view->Menu.OpenRecipe->trigger();
    ASSERT_TRUE(opened.count() > 0 || opened.wait(DrawingTimeoutMs));
    EXPECT_TRUE(opened.front().front().toBool());
    EXPECT_TRUE(view->Menu.CloseData->isEnabled());
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, rendered));

    TRecipe plain;
    const std::vector<uint8_t> bytes = EncodePicture(view->State.Picture, TPictureFormat::Png, RecipeChunks(plain));
    Write("plain.png", QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    opened.clear();
    panel->OpenRecipe(view, Path("plain.png"));
    ASSERT_TRUE(opened.wait(DrawingTimeoutMs));
    EXPECT_FALSE(view->Menu.CloseData->isEnabled());
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace
