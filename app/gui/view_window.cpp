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
#include "app/panel/picture_option_values.h"
#include "app/panel/picture_recipe.h"
#include "app/gui/control_panel.h"
#include "app/gui/data_opening.h"
#include "app/gui/fit_window.h"
#include "app/gui/panel_help.h"
#include "app/gui/recipe_endings.h"
#include "app/gui/recipe_opening.h"
#include "base/shown_text.h"
#include "raster/random.h"

TDraw3DWindow* Draw3D = nullptr;

TDraw3DWindow::TDraw3DWindow()
    : Panel(new QFrame(this)), Image(new TPictureView(Panel)), MemoryImage(new QWidget(Panel)), Menu(this),
      Gestures(new TMouseGestures(*this)), SizedSaving(new TSizedSaving(this)),
      AnimationSaving(new TAnimationSaving(this)),
      MeshExport(this, Menu.ExportMesh)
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
    connect(Menu.OpenData, &QAction::triggered, this, [this] { OpenDataThroughDialog(*this); });
    connect(Menu.CloseData, &QAction::triggered, this, [this] { Menu.SetData(nullptr, {}); });
    connect(Menu.SaveAtSize, &QAction::triggered, this, [this] { SizedSaving->Ask(SizedSaveValues()); });
    connect(Menu.SaveAnimation, &QAction::triggered, this, [this] { AnimationSaving->Ask(SizedSaveValues()); });
    connect(Menu.Help, &QAction::triggered, this, [this] { ShowHelp(QApplication::activeWindow()); });
    connect(Menu.Quit, &QAction::triggered, this, &QWidget::close);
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

QSize TDraw3DWindow::NextPictureSize() const
{
    if (!Menu.FollowWindow->isChecked()) return {500, 500};
    const QSize pixels = (QSizeF(size()) * devicePixelRatio()).toSize();
    return pixels.expandedTo(QSize(1, 1)).boundedTo(QSize(MaxPictureSide, MaxPictureSide));
}

void TDraw3DWindow::SizePictureForNextDrawing()
{
    const QSize pixels = NextPictureSize();
    // A picture that follows the window shows at the screen's scale; the 500 x 500 one pixel for pixel of the
    // control whatever the screen, as it always has.
    const qreal ratio = Menu.FollowWindow->isChecked() ? devicePixelRatio() : 1.0;
    const QSize shown = (QSizeF(pixels) / ratio).toSize();
    // The whole of a picture that fills the client area shows, over the panel's bevel.
    Image->move(Menu.FollowWindow->isChecked() ? QPoint(0, 0) : QPoint(1, 1));
    if (pixels == QSize(State.Picture.Width, State.Picture.Height) && shown == Image->size()) return;
    Panel->resize(shown);
    State.PrepareImage(pixels.width(), pixels.height());
    Image->SetPixelRatio(ratio);
    Image->ShowPicture(State.Picture);
    Image->resize(shown);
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

TOptionValues TDraw3DWindow::SizedSaveValues() const
{
    TOptionValues values;
    if (Control_Panel) values.Texts = Control_Panel->Texts();
    values.Drawing = Menu.Options();
    values.Drawing.Width = State.Picture.Width;
    values.Drawing.Height = State.Picture.Height;
    values.GeneratorStart = Recipe.GeneratorStart;
    values.DataFile = Menu.DataFile();
    return values;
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
