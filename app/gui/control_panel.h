#pragma once
// The control panel: the program's only input, with Start and Exit.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/gui/panel_link.h"
#include "app/gui/panel_services.h"
#include "app/jobs/drawing_thread.h"
#include "app/panel/panel_texts.h"
#include "app/panel/read_parameters.h"
#include "raster/picture.h"

class QKeyEvent;
class TDraw3DWindow;
struct TDrawingOutcome;
struct TFitOutcome;
struct TReadRecipe;
enum class TFileRole;

// Owns the view window it creates; the program owns the panel.
class TControl_Panel : public QWidget {
    Q_OBJECT

public:
    explicit TControl_Panel(TPanelServices Services = {});
    ~TControl_Panel() override;

    QPushButton* Start_Button;
    QPushButton* Exit_Button;
    QLineEdit* EditX1;
    QLineEdit* EditX2;
    QLineEdit* EditY1;
    QLineEdit* EditY2;
    QLineEdit* EditBoundX1;
    QLineEdit* EditBoundX2;
    QLineEdit* EditBoundY1;
    QLineEdit* EditBoundY2;
    QLineEdit* EditRov;
    QLineEdit* EditAlfa;
    QLineEdit* EditBeta;
    QLineEdit* EditD;
    QLineEdit* EditSegmX;
    QLineEdit* EditSegmY;
    QLineEdit* EditRough;
    QCheckBox* CheckDisp;
    QCheckBox* CheckGraph; // the graph style, as the view window's "Graph style" sets it
    QLineEdit* EditAlfaLight;
    QLineEdit* EditBetaLight;
    QLabel* StatusLine; // what the drawing does: the rows it has done, or how the last one ended

    TFunctionLimits Limits; // shared by every press of Start

    QLineEdit* Edit(PanelField field) const;
    TPanelTexts Texts() const;
    void SetTexts(const TPanelTexts& texts); // every edit and the check box, as if typed

    // The generator's value for the next drawing to start from, instead of where the last one left it.
    void SetNextGeneratorStart(uint32_t value);
    // Where the last drawing left the generator, where the next one starts unless told otherwise.
    uint32_t Generator() const { return generator_; }

    // The event handlers.
    void SetDraw3D(); // creates and places the view window

    // The view window it made, which lives as long as the panel.
    TDraw3DWindow& View() const { return *view_; }
    void Plocha(); // Start: draws the surface, or asks the running drawing to make way for a new one
    void SetY2();  // leaving EditX1, EditX2, EditY1 or EditBoundX1
    [[noreturn]] void Exit();

    // Start for a move of the mouse or the wheel in the view window. A drawing that runs lets the newer one
    // replace it only once it has run for GestureDrawingGrace, so that a drag that goes on shows finished
    // pictures.
    void StartForGesture();
    std::chrono::milliseconds GestureDrawingGrace{100};
    // The most cells a drawing made while dragging draws; a finer grid is drawn coarser until the mouse is let go.
    // It follows what each picture of a drag cost, so that pictures keep coming 25 times a second or more,
    // unless DragPreviewAdapts is off.
    int64_t DragPreviewCells = DefaultDragPreviewCells;
    static constexpr int64_t DefaultDragPreviewCells = 2500;
    bool DragPreviewAdapts = true;
    // The picture shown is a drag's coarser one, or will be: the whole grid is still to be drawn.
    bool PreviewDrawn() const { return previewLaunched_; }
    // Fit picture window: the next drawing, as a Start makes it, first fits the picture window to the surface.
    void FitAndStart();
    // The graph style on or off, as the check box and the menu item set it (panel_graph_style.cpp): on, the
    // style's values go into the edits and the menu, and every Start fits the picture window first.
    void SetGraphStyle(bool On);
    // A drawing or a fit runs, waits, or shows the box it ended with.
    bool DrawingRuns() const { return turn_.Running; }

    // The view window was closed: the program ends, after the running drawing if there is one.
    void EndProgram();

    // The recipe of the picture file at Path, read off the GUI thread; once it is read, every edit, the check box
    // and the drawing options are set from it and the next drawing starts the generator at its value, and with
    // ThenStart it is drawn. A file that carries none, or a damaged one, gives an error box on Parent naming the
    // problem, and nothing changes. RecipeOpened tells how it went.
    void OpenRecipe(QWidget* Parent, const QString& Path, bool ThenStart = false);
    // Open recipe… (Ctrl+O): a PNG picture named through the view window's questions about files.
    void OpenRecipeThroughDialog();
    // The data file at Path, read off the GUI thread; once it is read, the drawings from the next Start on take
    // their heights from it (its grid, its holes, its name as the axes' title), until Close data or a recipe
    // without data. A file that is no data gives an error box on Parent naming the problem and its place, and
    // nothing changes. DataOpened tells how it went.
    void OpenData(QWidget* Parent, const QString& Path);
    // A file dropped on a window: a picture with a recipe opens as OpenRecipe opens it, any other file as data.
    void OpenDropped(QWidget* Parent, const QString& Path);
    // The picture named on the command line (velmora FILE.png, as the desktop opens a PNG with the program): the
    // first of Arguments, the program's own name left out, that is not an option, opens and is drawn. False when
    // no argument names one.
    bool OpenRecipeOfArguments(const QStringList& Arguments);

signals:
    void RowsShown();              // finished rows of the running drawing are on the screen
    void DrawingsSettled();        // no drawing runs or waits any more, and no box of theirs is open
    void RecipeOpened(bool taken); // a recipe asked for was read: taken, or refused after a box that says why
    void DataOpened(bool taken);   // a data file asked for was read: taken, or refused after a box that says why

private:
    // One drawing at a time, on the drawing thread: a Start or a close during a drawing asks it to end, and once
    // its outcome is back the panel acts on the request.
    struct TDrawingTurn {
        bool Running = false;           // a drawing or fit runs, or the box its end brought is open
        bool StartPending = false;      // a newer Start waits for the drawing to end
        bool PendingStartWaits = false; // the waiting Starts are all gestures', which let the drawing run a while
        bool QuitPending = false;       // the program ends when the drawing has
        bool FitPending = false;        // the next drawing first fits the picture window
    };

    void keyPressEvent(QKeyEvent* event) override;
    void BuildControls();
    TPanelLink ViewLink(); // what the view window asks of the panel
    void OnFocusChanged(QWidget* old, QWidget* now);
    void ShowReadError(const TPanelReadError& error);
    void ShowStatus(const QString& text);

    // The drawings (panel_drawings.cpp).
    void AskRunningDrawingToEnd();
    void NextDrawing();
    bool LaunchDrawing();
    void LaunchFit();
    void ShowRows(bool copied, int32_t rowCount); // with the picture copied into rowsCopy_, or only the count
    bool TakeRowsCopy();                          // rowsCopy_ into the view's picture, unless the sizes differ
    QString EndStatus(const TDrawingOutcome& outcome) const;
    void DrawingEnded(TDrawingOutcome& outcome);
    void AdaptDragCells(int64_t cellsDrawn); // after a finished drawing of a drag, from what it cost
    void FitEnded(const TFitOutcome& fit);
    void ReadFile(QWidget* parent, const QString& path, TFileRole role, bool thenStart); // panel_recipes.cpp
    void TakeRecipe(QWidget* parent, const TReadRecipe& read, bool thenStart);
    void ContinueTurn();
    void EndTurn();

    const TPanelServices services_;
    std::unique_ptr<TDraw3DWindow> view_;
    TDrawingTurn turn_;
    // The noise of every drawing continues the one sequence where the last drawing left it; it starts from 0 in
    // every run, so every run of the program draws the same pictures.
    uint32_t generator_ = 0;
    std::optional<uint32_t> nextGeneratorStart_;
    std::optional<TPanelTexts> textsBeforeGraph_; // the distance and roughness the graph style replaced
    bool previewLaunched_ = false;                // the last drawing launched draws a coarser grid than the panel's
    int32_t drawingRows_ = 0;                     // the rows of the grid the running drawing draws
    bool dragDrawing_ = false;                    // the running drawing was launched during a drag
    std::chrono::steady_clock::time_point launchedAt_;
    TPicture sparePicture_; // bytes of a picture the view no longer shows, for the next drawing's view to take
    // The drawing's copy of its picture for the screen: the drawing thread's while no copy is in flight, else the
    // GUI thread's until it has taken it. Its bytes are the ones the screen gave back, so that a copy of a
    // large picture seldom needs new memory.
    TPicture rowsCopy_;
    std::atomic<bool> rowsInFlight_{false}; // a copy of the picture is on its way to the screen
    bool readingRecipe_ = false;            // a recipe's or a data file is being read
    TDrawingThread recipeReading_;          // reads recipes' and data files; it stops before what it hands back to
    TDrawingThread drawingThread_;          // last: it stops first, before what its work hands back to
};
