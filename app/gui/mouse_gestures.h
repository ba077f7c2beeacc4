#pragma once
// Turning the surface by dragging in the view window, zooming with the wheel and moving the eye with Shift and the
// wheel: new texts in the panel's angle, picture window and distance edits, each followed by a drawing through
// Start. A drag on a fine grid draws a coarser one while the mouse moves, and the whole grid once it is let go;
// its first move widens the picture window, when it must, to one that holds the surface from every angle.
//
// While a drag lasts the view holds the last finished picture and shows each newly finished one, so half-drawn
// rows never flash; once the drag is over and no drawing runs or waits, the view shows the picture in memory
// again.

#include <QObject>
#include <QPoint>

#include "app/gui/panel_link.h"
#include "raster/picture.h"

class QMouseEvent;
class QWheelEvent;
class TPictureView;
class TViewMenu;

class TMouseGestures : public QObject {
public:
    // Watches the mouse and the wheel over Image, which shows Picture; the first drag sets options in Menu, and
    // every gesture sets texts of the panel and asks it to draw.
    TMouseGestures(QObject* parent, TPictureView& Image, TViewMenu& Menu, const TPicture& Picture,
                   const TPanelLink& Panel);

    // From the drawings that Start runs:
    void DrawingFinished(); // the picture is whole: a held view shows it
    void DrawingsSettled(); // no drawing runs or waits any more
    void EndDrag();         // a box is about to open: the drag ends, and the view shows the picture as it stands
    bool Dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(const QMouseEvent& event);
    bool Move(const QMouseEvent& event);
    bool Release(const QMouseEvent& event);
    bool Wheel(const QWheelEvent& event);
    void Zoom(QPointF at, int notches);
    void MoveEye(int notches);
    void Turn(QPoint moved);
    void KeepSurfaceInside();

    TPictureView& image_;
    TViewMenu& menu_;
    const TPicture& picture_;
    const TPanelLink& panel_;
    bool dragging_ = false;
    bool turnedBefore_ = false;  // the first drag of the program switches free view and far cells first on
    bool windowChecked_ = false; // this drag has made sure the picture window holds the surface
    QPoint pressedAt_;
    QPoint lastMoved_;
    double alfaAtPress_ = 0.0;
    double betaAtPress_ = 0.0;
    int wheelEighths_ = 0; // of a degree, not yet a whole notch (fine-grained wheels and touch pads)
};
