#include "app/gui/view_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QMessageBox>

#include "app/gui/panel_help.h"
#include "app/gui/recipe_drops.h"
#include "app/gui/recipe_endings.h"
#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_file.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/picture_recipe.h"
#include "app/vector/figure_recipe.h"
#include "base/shown_text.h"

TDraw3DWindow::TDraw3DWindow(TFileQuestions Questions, TPanelLink PanelLink)
    : Files(std::move(Questions)), Link(std::move(PanelLink)), Panel(new QFrame(this)), Image(new TPictureView(Panel)),
      Menu(this),
      Gestures(new TMouseGestures(this, *Image, Menu, State.Picture, Link)), SizedSaving(new TSizedSaving(this, Files)),
      AnimationSaving(new TAnimationSaving(this, Files)), MeshExport(new TMeshExport(this, Menu.ExportMesh, Files))
{
    // Before any drawing, the picture is the white one of the untouched panel.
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

    // An option the user changes shows at once: the picture on the screen is drawn again with it.
    const auto redraw = [this] {
        if (Recipe.Ended != NothingDrawnYet) Link.Start();
    };
    // The graph style takes its values before the picture is drawn again with them.
    connect(Menu.GraphStyle, &QAction::triggered, this, [this](bool on) {
        if (Link.GraphStyle) Link.GraphStyle(on);
    });
    for (const auto& [row, item] : Menu.CheckItems) connect(item, &QAction::triggered, this, redraw);
    connect(Menu.FollowWindow, &QAction::triggered, this, redraw);
    connect(Menu.PaletteItems, &QActionGroup::triggered, this, redraw);
    connect(Menu.AmbientItems, &QActionGroup::triggered, this, redraw);
    connect(Menu.ContourItems, &QActionGroup::triggered, this, redraw);
    connect(Menu.ContoursOnItems, &QActionGroup::triggered, this, redraw);
    connect(Menu.Save, &QAction::triggered, this, &TDraw3DWindow::SavePicture);
    connect(Menu.Copy, &QAction::triggered, this, &TDraw3DWindow::CopyPicture);
    connect(Menu.Fit, &QAction::triggered, this, [this] { Link.FitAndStart(); });
    connect(Menu.OpenRecipe, &QAction::triggered, this, [this] { Link.OpenRecipe(); });
    connect(Menu.OpenData, &QAction::triggered, this, [this] {
        const QString path = Files.NameToRead(this, QStringLiteral("Open Data"),
                                              QStringLiteral("Data (*.csv *.tsv *.txt *.dat *.png);;All files (*)"));
        if (!path.isEmpty()) Link.OpenDataFile(this, path);
    });
    connect(Menu.CloseData, &QAction::triggered, this, [this] { Menu.SetData(nullptr, {}); });
    connect(Menu.SaveAtSize, &QAction::triggered, this, [this] { SizedSaving->Ask(SizedSaveValues()); });
    connect(Menu.SaveAnimation, &QAction::triggered, this, [this] { AnimationSaving->Ask(SizedSaveValues()); });
    connect(Menu.Help, &QAction::triggered, this, [this] { ShowHelp(QApplication::activeWindow()); });
    connect(Menu.Quit, &QAction::triggered, this, &QWidget::close);
    connect(Menu.ExportMesh, &QAction::triggered, this, [this] { MeshExport->AskAndStart(Recipe); });
    AcceptRecipeDrops(this, Link.OpenDroppedFile);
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
    const QString path = AskNameToWrite(
        Files, this, QStringLiteral("Save Picture"),
        QStringLiteral("PNG pictures (*.png);;PDF figures (*.pdf);;SVG figures (*.svg)"), ".png");
    if (path.isEmpty()) return;
    // The name as the file system's bytes, as velmora --render takes it.
    const std::string name = QFile::encodeName(path).toStdString();
    // A figure is drawn anew from the shown picture's recipe, on the save's thread, as at its own size.
    if (FigureFormatFor(name)) {
        TOptionValues values = RecipeValues(Recipe);
        values.Drawing.Width = State.Picture.Width;
        values.Drawing.Height = State.Picture.Height;
        SizedSaving->Begin(values, path);
        return;
    }
    const std::optional<TPictureFormat> format = PictureFormatFor(name);
    const std::vector<uint8_t> bytes =
        format ? EncodePicture(State.Picture, *format, RecipeChunks(Recipe), Recipe.Drawing.Dpi) : std::vector<uint8_t>();
    std::string error = format ? "cannot encode the picture" : "Velmora writes " + PictureSuffixes("and") + " pictures";
    if (bytes.empty() || !WriteFileAtomically(name, bytes, error))
        QMessageBox::critical(
            this, QStringLiteral("Error"),
            QStringLiteral("Cannot write %1: %2")
                .arg(QString::fromStdString(ShownText(path.toStdString())), QString::fromLocal8Bit(error)));
}

TOptionValues TDraw3DWindow::SizedSaveValues() const
{
    TOptionValues values;
    values.Texts = Link.Texts();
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
    Link.ViewClosed();
}

void TDraw3DWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The view window stands for the application: minimising it minimises the panel too.
    if (event->type() == QEvent::WindowStateChange) Link.ViewMinimised(isMinimized());
}
