// What each list and grid showed at its latest paints: the row under the pointer as the user saw
// it when clicking.
//
// A click on a row of a list or grid is meant for the row the screen showed under the pointer
// when the user made it. The program may read the click much later (a job reads input only at its
// paints, and none after its last one until it has ended; a handler that works a while reads
// none), and by then the list may have moved on: rows added or taken out, scrolled to the newest,
// sorted or filled anew, perhaps even painted so after the click was made. Judged against the
// list as it stands when read, the click would act on a row the user never saw there.
//
// So at each paint of a list or grid the rows it shows are kept: where each stands, its entry
// (followed through rows added or taken out above it) and the texts of its columns, with the
// moment of the paint by the window system's clock (serverclock.h), asked as the paint starts and
// answered once the server has reached it. A click is judged against the paint the screen showed
// when the window system stamped it: the latest paint the server had reached before that, not
// one reached in the same millisecond or later:
// - a job keeps the row so found with the click it keeps, and hands the click on after the job
//   only where that row still stands under the pointer, showing what it showed (jobinput.h);
// - a click read straight from the window system acts only where the row the screen showed under
//   it then stands there still (onscreentimes.h).
// A click made before the earliest paint kept of a list (one painted many times since) is taken
// to be on no row the program can tell, and acts on none. A list whose paints are not kept (never
// painted since the watch started) is judged as it stands.
// Where the window system has no clock (not X) nothing is kept, and every click is judged against
// the list as it stands.
#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QStringList>

#include <optional>

class QAbstractItemView;

namespace platform {

// The row of a list or grid under one place.
struct RowShown
{
    // Whether a row was under the place at all.
    bool on = false;
    // The entry; a list filled anew keeps none, and then the row's place stands for it.
    QPersistentModelIndex entry;
    int row = -1;
    int column = -1;
    // What the row showed, column by column: a grid sorted or rows taken out move texts, not
    // entries.
    QStringList texts;
    // Nothing is known of what stood there: no row found later is this one.
    bool unknown = false;

    // Whether the row found under the same place later, `later`, is this one.
    bool sameAs(const RowShown& later) const;
};

// The viewport's list or grid when `widget` is the viewport of one.
QAbstractItemView* viewOfViewport(QWidget* widget);

// The row of `view` under `at` (in its viewport) as the view stands now.
RowShown rowShownNow(const QAbstractItemView& view, QPoint at);

// The row of `view` under `at` as the screen showed it when the window system stamped input
// `made`; none where no paint of the view is kept: then the view as it stands is what was seen.
std::optional<RowShown> rowShownAt(const QAbstractItemView& view, QPoint at, quint32 made);

// Starts keeping the paints of every list and grid of the program, once (the forms runtime starts
// it); nothing where the window system has no clock.
void watchPaintedRows();

} // namespace platform
