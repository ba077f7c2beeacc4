#include "app/gui/control_panel.h"

#include <QIcon>

#include <QApplication>
#include <QFont>
#include <QKeyEvent>

#include "app/gui/fault_box.h"
#include "app/gui/panel_help.h"
#include "app/gui/recipe_drops.h"
#include "app/gui/view_window.h"
#include "base/float_faults.h"

namespace {

// Frame at (25, 49), 375 x 285 outside; the client area is what remains inside a dialog frame of 4 pixels a
// side with a 19-pixel caption, and holds every control.
constexpr QRect PanelFrame(25, 49, 375, 285);
// 375 - 2 * 4 = 367 wide and 285 - 2 * 4 - 19 = 258 high. The panel is resized to this, while
// PanelFrame gives only the corner it is moved to.
constexpr QSize PanelClient(367, 258);

// The pointer to member lets one loop reach every edit of a panel, both to store the new widget
// and to use it later.
struct EditPlace {
    PanelField field;
    QLineEdit* TControl_Panel::*member;
    QRect geometry;
};

// A field without a row here gets no widget, is missing from Texts and SetTexts, and makes Edit
// return null. Geometry is x, y, width, height in the client area.
constexpr EditPlace EditPlaces[] = {
    {PanelField::X1, &TControl_Panel::EditX1, {185, 59, 40, 21}},
    {PanelField::X2, &TControl_Panel::EditX2, {231, 59, 39, 21}},
    {PanelField::Y1, &TControl_Panel::EditY1, {185, 85, 40, 21}},
    {PanelField::Y2, &TControl_Panel::EditY2, {231, 85, 39, 21}},
    {PanelField::BoundX1, &TControl_Panel::EditBoundX1, {185, 178, 40, 21}},
    {PanelField::BoundX2, &TControl_Panel::EditBoundX2, {231, 178, 39, 21}},
    {PanelField::BoundY1, &TControl_Panel::EditBoundY1, {185, 204, 40, 21}},
    {PanelField::BoundY2, &TControl_Panel::EditBoundY2, {231, 204, 39, 21}},
    {PanelField::Rov, &TControl_Panel::EditRov, {59, 7, 241, 21}},
    {PanelField::Alfa, &TControl_Panel::EditAlfa, {106, 59, 39, 21}},
    {PanelField::Beta, &TControl_Panel::EditBeta, {106, 85, 39, 21}},
    {PanelField::D, &TControl_Panel::EditD, {106, 111, 39, 21}},
    {PanelField::SegmX, &TControl_Panel::EditSegmX, {276, 59, 40, 21}},
    {PanelField::SegmY, &TControl_Panel::EditSegmY, {276, 85, 40, 21}},
    {PanelField::Rough, &TControl_Panel::EditRough, {276, 112, 41, 21}},
    {PanelField::AlfaLight, &TControl_Panel::EditAlfaLight, {106, 178, 41, 21}},
    {PanelField::BetaLight, &TControl_Panel::EditBetaLight, {106, 204, 41, 21}},
};

struct LabelPlace {
    const char* name;
    const char* text;
    QRect geometry;
    int fontPixels;
};

constexpr LabelPlace LabelPlaces[] = {
    {"StaticText10", "Perspective", {34, 33, 76, 20}, 15},
    {"StaticText14", "Scale", {159, 33, 39, 20}, 15},
    {"StaticText15", "x =", {159, 59, 20, 20}, 15},
    {"StaticText16", "y =", {159, 85, 21, 20}, 15},
    {"StaticText1", "Function Limits", {172, 159, 91, 20}, 15},
    {"StaticText2", "x =", {159, 178, 20, 20}, 15},
    {"StaticText3", "y =", {159, 204, 21, 20}, 15},
    {"StaticText4", "f(x,y)=", {13, 7, 38, 20}, 15},
    {"StaticText5", "Horizont. angle", {7, 59, 93, 20}, 15},
    {"StaticText6", "Vertical angle", {7, 85, 86, 20}, 15},
    {"StaticText7", "Center Dist.", {7, 111, 72, 20}, 15},
    {"StaticText8", "No. of Segments.", {218, 33, 106, 20}, 15},
    {"StaticText12", "Roughness", {184, 112, 73, 20}, 13},
    {"StaticText13", "%", {320, 112, 16, 20}, 13},
    {"StaticText17", "Light", {8, 152, 32, 20}, 13},
    {"StaticText18", "Horizont. angle", {7, 179, 93, 20}, 15},
    {"StaticText19", "Vertical angle", {7, 205, 86, 20}, 15},
};

// The panel's texts were laid out for a narrow sans serif; the nearest free one keeps them inside their places.
QFont PanelFont(int pixels)
{
    // Qt tries the substitutes in this order when the first family is not installed, so the narrow
    // face comes first.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    // Pixels, not points: the places are in pixels too, so the text keeps its proportion to them
    // whatever the screen's resolution.
    font.setPixelSize(pixels);
    return font;
}

// The fault box of an event handler: the handler has stopped, what it stored stays, the program goes on.
template <typename Handler>
void Guarded(QWidget* parent, Handler handler)
{
    // Only FloatFault stops here; any other exception passes on to the caller.
    try {
        handler();
    } catch (const FloatFault& fault) {
        ShowFloatFault(parent, fault);
    }
}

} // namespace

namespace {

// The surface the program drew for itself, in the sizes the desktop asks for.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"})
        icon.addFile(QStringLiteral(":/velmora/%1/velmora.png").arg(QLatin1String(size)));
    return icon;
}

} // namespace

TControl_Panel::TControl_Panel(TPanelServices Services) : services_(std::move(Services))
{
    setObjectName(QStringLiteral("Control_Panel"));
    setWindowTitle(QStringLiteral("Control Panel"));
    setWindowIcon(ProgramIcon());
    setFont(PanelFont(10));
    BuildControls();
    resize(PanelClient);
    connect(qApp, &QApplication::focusChanged, this, &TControl_Panel::OnFocusChanged);
    connect(Start_Button, &QPushButton::clicked, this, &TControl_Panel::Plocha);
    connect(Exit_Button, &QPushButton::clicked, this, &TControl_Panel::Exit);
    AcceptRecipeDrops(this, [this](QWidget* window, const QString& path) { OpenDropped(window, path); });

    Guarded(this, [this] { SetDraw3D(); });
    move(PanelFrame.topLeft());
}

TControl_Panel::~TControl_Panel() {}

// Enter draws wherever the panel's focus is, as its bottom line says: the edits draw on their own Enter, which they
// pass on, and Enter on Exit is not a Start.
void TControl_Panel::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    if (!enter || qobject_cast<QLineEdit*>(focus) || focus == Exit_Button) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Plocha();
}

void TControl_Panel::BuildControls()
{
    Start_Button = new QPushButton(QStringLiteral("Start"), this);
    Start_Button->setGeometry(276, 178, 40, 20);
    Exit_Button = new QPushButton(QStringLiteral("Exit"), this);
    Exit_Button->setGeometry(276, 204, 40, 20);
    for (const EditPlace& place : EditPlaces) {
        auto* edit = new QLineEdit(QString::fromUtf8(InitialText(place.field)), this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(static_cast<int>(place.field)));
        edit->setGeometry(place.geometry);
        edit->setCursorPosition(0);
        edit->setToolTip(EditTip(place.field));
        connect(edit, &QLineEdit::returnPressed, this, &TControl_Panel::Plocha);
        this->*place.member = edit;
    }
    EditY2->setEnabled(false); // shows WinY2, never typed into
    for (const LabelPlace& place : LabelPlaces) {
        auto* label = new QLabel(QString::fromUtf8(place.text), this);
        label->setObjectName(QString::fromUtf8(place.name));
        label->setGeometry(place.geometry);
        label->setFont(PanelFont(place.fontPixels));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    CheckDisp = new QCheckBox(QStringLiteral("Color Dispersion"), this);
    CheckDisp->setGeometry(184, 136, 135, 17);
    CheckDisp->setFont(PanelFont(13));
    CheckDisp->setLayoutDirection(Qt::RightToLeft); // the caption on the left of the box
    CheckDisp->setToolTip(
        QStringLiteral("Noise of its own in each of red, green and blue, instead of one noise for all three."));
    // Below the distance, in room the other controls leave free.
    CheckGraph = new QCheckBox(QStringLiteral("Graph style"), this);
    CheckGraph->setObjectName(QStringLiteral("CheckGraph"));
    CheckGraph->setGeometry(7, 134, 110, 17);
    CheckGraph->setFont(PanelFont(13));
    CheckGraph->setToolTip(QStringLiteral("The surface in a box of fixed proportions, looked at from 3 box sizes away, "
                                          "with axes, a colour map and the picture window always fitted."));
    // In the strip below the controls, which the panel's fixed size leaves free.
    StatusLine = new QLabel(QStringLiteral("Press Start or Enter to draw; F1 for help."), this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setGeometry(7, 234, 353, 18);
    StatusLine->setFont(PanelFont(12));
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // The graph style's box comes last, after the controls the panel has always had.
    QWidget* const tabOrder[] = {Start_Button,  EditX1,        EditX2,      EditY1,      EditY2,    Exit_Button,
                                 EditBoundX1,   EditBoundX2,   EditBoundY1, EditBoundY2, EditRov,   EditAlfa,
                                 EditBeta,      EditD,         EditSegmX,   EditSegmY,   EditRough, CheckDisp,
                                 EditAlfaLight, EditBetaLight, CheckGraph};
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

QLineEdit* TControl_Panel::Edit(PanelField field) const
{
    for (const EditPlace& place : EditPlaces)
        if (place.field == field) return this->*place.member;
    return nullptr;
}

// Reads the disabled EditY2 as well, so that handing the result to SetTexts brings back the whole
// panel.
TPanelTexts TControl_Panel::Texts() const
{
    TPanelTexts texts;
    for (const EditPlace& place : EditPlaces) texts[place.field] = (this->*place.member)->text().toStdString();
    texts.Disp = CheckDisp->isChecked();
    return texts;
}

// Setting texts neither presses Return nor moves the focus, so no drawing starts and EditY2 keeps
// the text given here instead of a computed one.
void TControl_Panel::SetTexts(const TPanelTexts& texts)
{
    for (const EditPlace& place : EditPlaces) {
        QLineEdit* edit = this->*place.member;
        edit->setText(QString::fromStdString(texts[place.field]));
        // Shows the start of a text longer than its edit; setText leaves the cursor at the end.
        edit->setCursorPosition(0);
    }
    CheckDisp->setChecked(texts.Disp);
}

void TControl_Panel::SetNextGeneratorStart(uint32_t value) { nextGeneratorStart_ = value; }

void TControl_Panel::SetDraw3D()
{
    view_ = std::make_unique<TDraw3DWindow>(services_.Files, ViewLink());
    view_->Recipe.GeneratorStart = generator_; // the white picture's, saved before any drawing
    view_->show();
    view_->resize(500, 500);
    view_->PrepareImage(500, 500);
    view_->move(400, 50);
    view_->setWindowTitle(QStringLiteral("z=f(x,y) - Velmora"));
    view_->setWindowIcon(ProgramIcon());
    view_->setVisible(true);
    connect(CheckGraph, &QCheckBox::clicked, this, [this](bool on) {
        Guarded(this, [this, on] {
            SetGraphStyle(on);
            Plocha();
        });
    });
    // A recipe's graph style shows in the check box as in the menu.
    connect(view_->Menu.GraphStyle, &QAction::toggled, CheckGraph, &QCheckBox::setChecked);
    // Help and Quit work from either window.
    addAction(view_->Menu.Help);
    addAction(view_->Menu.Quit);
}

TPanelLink TControl_Panel::ViewLink()
{
    TPanelLink link;
    link.Texts = [this] { return Texts(); };
    link.ShowText = [this](PanelField field, const std::string& text) {
        QLineEdit* edit = Edit(field);
        edit->setText(QString::fromStdString(text));
        edit->setCursorPosition(0); // the text's start in sight, as the panel shows texts it sets
    };
    link.Start = [this] { Plocha(); };
    link.StartForGesture = [this] { StartForGesture(); };
    link.FitAndStart = [this] { FitAndStart(); };
    link.GraphStyle = [this](bool on) { SetGraphStyle(on); };
    link.PreviewDrawn = [this] { return PreviewDrawn(); };
    link.DrawingRuns = [this] { return DrawingRuns(); };
    link.OpenRecipe = [this] { OpenRecipeThroughDialog(); };
    link.OpenDroppedFile = [this](QWidget* window, const QString& path) { OpenDropped(window, path); };
    link.OpenDataFile = [this](QWidget* window, const QString& path) { OpenData(window, path); };
    link.ViewClosed = [this] { EndProgram(); };
    link.ViewMinimised = [this](bool minimised) {
        if (minimised && isVisible()) showMinimized();
        else if (!minimised && isMinimized()) showNormal();
    };
    return link;
}

// The box is modal, so the focus moves only after it is closed. With the whole text selected, the
// next key typed replaces the wrong value. error.Field needs a row in EditPlaces, because the
// result of Edit is used unchecked.
void TControl_Panel::ShowReadError(const TPanelReadError& error)
{
    ShowErrorBox(this, error.Message);
    QLineEdit* edit = Edit(error.Field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void TControl_Panel::SetY2()
{
    Guarded(this, [this] {
        const QSize client = view_->size();
        if (const std::optional<std::string> text = ::SetY2(Texts(), client.width(), client.height(), view_->State))
            EditY2->setText(QString::fromStdString(*text));
    });
}

void TControl_Panel::OnFocusChanged(QWidget* old, QWidget* now)
{
    // Only a move to another control of the panel counts: switching windows leaves the focus where it was.
    const bool fromWatchedEdit = old && (old == EditX1 || old == EditX2 || old == EditY1 || old == EditBoundX1);
    // now is null when the program loses the focus, and a widget of the view or of a box has
    // another window. Tabbing from EditX1 to EditX2 passes the test; clicking into the view does
    // not.
    if (fromWatchedEdit && now && now->window() == this) SetY2();
}
