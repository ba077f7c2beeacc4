#include "app/gui/view_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_file.h"
#include "app/panel/picture_recipe.h"
#include "app/gui/control_panel.h"
#include "app/gui/fit_window.h"
#include "app/gui/recipe_endings.h"
#include "app/gui/recipe_opening.h"
#include "base/shown_text.h"
#include "raster/random.h"

TDraw3DWindow* Draw3D = nullptr;

TDraw3DWindow::TDraw3DWindow()
    : Panel(new QFrame(this)), Image(new TPictureView(Panel)), MemoryImage(new QWidget(Panel)), Menu(this),
      Gestures(new TMouseGestures(*this)), MeshExport(this, Menu.ExportMesh)
{
    // Before any drawing, the picture is the white one of the untouched panel.
    Recipe.GeneratorStart = RandomSeed;
    Recipe.Ended = NothingDrawnYet;

    setWindowTitle(QStringLiteral("3-D View Window "));
    setGeometry(311, 91, 500, 500);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setLineWidth(1);
    Panel->setGeometry(0, 0, 500, 500);
    Image->setGeometry(1, 1, 498, 498);
    MemoryImage->setGeometry(1, 1, 498, 498);
    MemoryImage->hide();

    connect(Menu.Save, &QAction::triggered, this, &TDraw3DWindow::SavePicture);
    connect(Menu.Copy, &QAction::triggered, this, &TDraw3DWindow::CopyPicture);
    connect(Menu.Fit, &QAction::triggered, this, [this] {
        if (Control_Panel) Control_Panel->FitAndStart();
    });
    connect(Menu.OpenRecipe, &QAction::triggered, this, [this] {
        if (Control_Panel) OpenRecipeThroughDialog(*Control_Panel, *this);
    });
    connect(Menu.ExportMesh, &QAction::triggered, this, [this] { MeshExport.AskAndStart(Recipe); });
    AcceptRecipeDrops(this);
}

void TDraw3DWindow::PrepareImage(int W, int H)
{
    Panel->resize(W, H);
    State.PrepareImage(W, H);
    Image->ShowPicture(State.Picture);
    // The image keeps its place at (1, 1): its last column and row lie beyond the panel and are not shown.
    Image->resize(W, H);
    Image->show();
}

void TDraw3DWindow::SavePicture()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"), QString(),
                                                QStringLiteral("PNG pictures (*.png)"));
    if (path.isEmpty()) return;
    // The name as the file system's bytes, as velmora --render takes it; a name typed without a suffix gets .png.
    std::string name = QFile::encodeName(path).toStdString();
    if (FileSuffix(name).empty()) {
        name += ".png";
        path += QStringLiteral(".png");
    }
    const std::optional<TPictureFormat> format = PictureFormatFor(name);
    const std::vector<uint8_t> bytes =
        format ? EncodePicture(State.Picture, *format, RecipeChunks(Recipe)) : std::vector<uint8_t>();
    std::string error = format ? "cannot encode the picture" : "Velmora writes " + PictureSuffixes("and") + " pictures";
    if (bytes.empty() || !WriteFileAtomically(name, bytes, error))
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Cannot write %1: %2")
                                  .arg(QString::fromStdString(ShownText(path.toStdString())),
                                       QString::fromLocal8Bit(error)));
}

void TDraw3DWindow::CopyPicture() { QGuiApplication::clipboard()->setImage(PictureImage(State.Picture).copy()); }

void TDraw3DWindow::contextMenuEvent(QContextMenuEvent* event) { Menu.Menu->popup(event->globalPos()); }

void TDraw3DWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program; a drawing in progress ends first, at its next check.
    event->accept();
    if (Control_Panel) Control_Panel->EndProgram();
    else QApplication::quit();
}

void TDraw3DWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !Control_Panel) return;
    // The view window stands for the application: minimising it minimises the panel too.
    if (isMinimized() && Control_Panel->isVisible()) Control_Panel->showMinimized();
    else if (!isMinimized() && Control_Panel->isMinimized()) Control_Panel->showNormal();
}
