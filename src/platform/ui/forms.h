// Windows of the program: the Form base class, the MDI frame and its children, screen units.
//
// How a window is written (every window follows this one pattern):
//
//   class YesToAll : public platform::Form
//   {
//   public:
//       YesToAll() : Form(QStringLiteral("YesToAll"), Kind::TopLevel) {}
//       static YesToAll& instance() { return platform::formInstance<YesToAll>(); }
//
//       QPointer<platform::Label> Label1;                  // controls: members named as designed,
//       platform::ControlArray<platform::CommandButton> Command1{"Command1"}; // valid while loaded
//
//   protected:
//       void build() override                              // the design: controls at design values
//       {
//           setCaption("...");
//           Label1 = new platform::Label(widget(), "Label1");
//           Command1.add(0, new platform::CommandButton(widget()));
//           Command1.on(&platform::CommandButton::onClick, [this](int i) { Command1_Click(i); });
//       }
//       void Form_Load() override { ... }                  // events: virtual Form_* members
//   private:
//       void Command1_Click(int index) { ... unload(); }
//   };
//
// - Composition: the Form object is a plain QObject that lives for the whole program (its member
//   variables keep their values across Unload and Load); the Qt window and the controls exist only
//   while the form is loaded. load() creates the window and calls build(), unload() destroys them,
//   so every load starts from the design values. Control members are QPointers and read as null
//   while the form is unloaded.
// - Wire control events last in build(), after the design values are set: setting a value from
//   code runs the control's handler, as the windows expect, and the design values must not.
// - Kinds: MdiFrame (the one frame window, a QMainWindow holding a QMdiArea), MdiChild (a
//   QMdiSubWindow in the frame's area), TopLevel (a window of its own, shown modeless or modal).
// - Events run in the order the windows are written for: showing an unloaded window runs Load,
// Resize, Activate,
//   then GotFocus of the first control in tab order; showing a hidden one runs Activate. Activate
//   runs when the form becomes the program's active window (frame and top-level forms) or the
//   frame's active child (MDI children); not when the program regains focus from another program.
//   Activation by our own calls runs Activate at once; a window the user activates runs it once
//   the window system's answers are in (the next pass of the event loop, or doEvents).
//   Resize runs on every size or state change while loaded and once at first show.
// - The frame's focus lies in its active child: a child that becomes active while the focus is
//   elsewhere (in another child, or nowhere) takes it, to the control that had it last or else
//   to its first control in tab order (the window itself when it has none). So keys reach the
//   child in front, and the frame, active again after another window, gives its focus back there.
// - Closing: QueryUnload(cancel, mode) then Unload(cancel), then the controls go; a cancel stops
//   the close. Modes: 0 close box, 1 code, 4 the frame is closing. Closing the frame runs its
//   QueryUnload, every child's QueryUnload (newest first), then each child's Unload, then its own.
// - unload() called from inside the form's own handler runs the close events at once, but the
//   controls stay until that handler has returned, so the rest of the handler still runs.
// - Every event handler runs through dispatch(): a run-time error that escapes a handler is
//   reported (see setUnhandledErrorHandler) instead of unwinding through Qt.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QColor;
class QEventLoop;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace platform {

class Control;

class Form : public QObject
{
    Q_OBJECT
public:
    enum class Kind { MdiFrame, MdiChild, TopLevel };
    // The modes QueryUnload receives.
    enum UnloadMode { CloseBox = 0, Code = 1, FrameClosing = 4 };

    // `name` becomes the window's objectName. Constructing an MdiFrame registers it as the frame
    // that MdiChild forms live in (one at a time).
    Form(const QString& name, Kind kind);
    ~Form() override;

    Kind kind() const { return kind_; }
    QString name() const { return objectName(); }

    // Load without showing: creates the window, runs build() and then Load. Does nothing when
    // loaded. An MdiChild loads the frame first.
    void load();
    // Loads when needed and shows; on a shown window raises and activates it. A top-level
    // window that would reach past an edge of the screen is moved back onto it as it appears,
    // by no more than it takes (a window larger than the screen keeps its top-left corner on
    // it), so that its title bar and buttons can be reached wherever its caller placed it.
    void show();
    // Shows the window modal and returns when it is hidden or unloaded (a local event loop).
    // While the dialog script is active, runs the work queued for the window instead of waiting
    // (see DialogScript::window); nothing queued is reported as an unscripted window. Raises
    // error 400 when the window is already shown.
    void showModal();
    void hide();
    // Closes from code (QueryUnload mode 1); true when the form is unloaded afterwards.
    bool unload();
    // Raises and activates a shown window.
    void bringToTop();

    bool isLoaded() const { return loaded_; }
    bool isModal() const { return modalDepth_ > 0; }

    // Properties. Setters load the form first when it is not loaded, as touching a property did
    // in the Windows edition; getters of an unloaded form give empty values.
    QString caption() const;
    void setCaption(const QString& caption);
    // Position and size in twips. An MDI child is its subwindow with its title bar, placed in
    // the frame's client area; another window is the window without the window manager's
    // decoration, which Linux reports only once the window is on screen (sizes set before then
    // would not read back as set).
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top);
    void move(int left, int top, int width, int height);
    // Client area in the form's scale: twips, or the user scale set by setScale (which keeps
    // its width and height in units when the window is resized).
    double scaleWidth() const;
    double scaleHeight() const;
    void setScale(double width, double height);
    void setTwipsScale();
    // 0 normal, 1 minimised, 2 maximised.
    int windowState() const;
    void setWindowState(int state);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    // Colour number red + 256 * green + 65536 * blue of the client area.
    int backColor() const;
    void setBackColor(int color);
    // With KeyPreview the form's KeyDown and KeyPress run before the focused control's.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool preview) { keyPreview_ = preview; }
    // A fixed border cannot be resized; without the control box there is no close box.
    void setFixedBorder(bool fixed);
    void setControlBox(bool shown);
    // A top-level window owned by the frame stays above the frame and the frame's children
    // whenever it is shown with the frame on show, as a window stays above its owner on Windows:
    // a click on the frame cannot bury it. The window system takes it for a dialog of the frame.
    // For a window that must stay in sight while a job holds the program's events back, such as
    // the job's progress window. Kept across loads.
    void setOwnedByFrame(bool owned);

    // The client area, parent of the controls; null while unloaded.
    QWidget* widget() const { return client_; }
    // The outer window: the QMdiSubWindow of a child, else the QMainWindow; null while unloaded.
    QWidget* window() const;
    // The frame's MDI area; null for other kinds and while unloaded.
    QMdiArea* mdiArea() const;

    // Conversions between the form's scale units and pixels of the client area.
    int pixelsX(double units) const;
    int pixelsY(double units) const;
    double unitsX(int pixels) const;
    double unitsY(int pixels) const;

    // The frame form registered by constructing an MdiFrame, or null.
    static Form* mdiFrame();
    // The frame's active child (null when none), and the program's active frame or top-level
    // form as the Activate events saw it.
    static Form* activeChild();
    static Form* activeForm();
    // The loaded form a widget, control, timer or menu item belongs to, or null.
    static Form* of(const QObject* object);

    // Runs `handler` as an event of this form: counts the form as inside a handler (for unload
    // from inside it) and reports a run-time error escaping it.
    void dispatch(const std::function<void()>& handler);
    // Runs `handler` as an event of the form `source` belongs to. An event of a control whose
    // form has unloaded meanwhile is dropped; a control without a form runs it directly.
    static void dispatchFor(const QObject* source, const std::function<void()>& handler);

    // The menus of the form (their QActions), in bar order; used by the menu helpers.
    const QList<QPointer<QAction>>& topMenus() const { return topMenus_; }
    void attachTopMenu(QAction* menu);
    // Puts the menus the frame shows into its bar: the active child's when it has menus, else
    // the frame's own.
    static void refreshFrameMenus();

protected:
    // Creates the controls at their design values (and the menus); runs at every load.
    virtual void build() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(unloadMode);
    }
    virtual void Form_Unload(int& cancel) { Q_UNUSED(cancel); }
    virtual void Form_KeyDown(int& keyCode, int shift)
    {
        Q_UNUSED(keyCode);
        Q_UNUSED(shift);
    }
    virtual void Form_KeyPress(int& keyAscii) { Q_UNUSED(keyAscii); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormRuntime;

    void createWindow();
    // Gives the window system the caption as the window's title.
    void showCaption(const QString& caption);
    bool closeWith(int mode);
    bool closeFrame(int mode);
    bool runQueryUnload(int mode);
    bool runUnload();
    void finishUnload();
    void activateWindow();
    void noteActivated();
    void fireActivate();
    void noteReported();
    void noteGeometry();
    void noteLater();
    QSize clientArea() const;
    void fireResize();
    void leaveHandler();
    void controlFocusIn(Control* control);
    void controlFocusOut(Control* control, int reason);
    void showSubWindow();
    void releaseActivation();
    void passActivation(bool wasActiveTop, bool wasActiveChild);
    void focusWithinFrame();
    void showModalScripted();
    void keepOnScreen();
    void belongToFrame();
    Qt::WindowType windowType() const;
    void showAgain();
    QWidget* outer() const;
    void setOuterSize(int widthPx, int heightPx);

    Kind kind_;
    bool loaded_ = false;
    bool closing_ = false;
    bool shownOnce_ = false;
    bool inShow_ = false;
    bool holdFocus_ = false;
    bool building_ = false;
    bool applying_ = false;
    bool pendingActivate_ = false;
    bool keyPreview_ = false;
    bool fixedBorder_ = false;
    bool ownedByFrame_ = false;
    int depth_ = 0;
    int modalDepth_ = 0;
    int modalDepthBase_ = 0;         // depth_ when the form's modal loop began
    bool closeAfterHandler_ = false; // the close box clicked while a handler of ours ran
    QPointer<QMainWindow> main_;     // frame and top-level forms
    QPointer<QMdiSubWindow> sub_;    // MDI children
    QPointer<QWidget> client_;
    QPointer<QWidget> doomed_; // outer window of an unload inside our own handler
    QList<QPointer<QAction>> topMenus_;
    QString caption_;
    QPointer<QWidget> focusControl_; // the control that had GotFocus without LostFocus
    QPointer<QWidget> pendingFocus_; // GotFocus held back until Activate has run
    QEventLoop* modalLoop_ = nullptr;
    QSize reportedSize_;
    QSize reportedClient_;
    int reportedState_ = -1;
    double userScaleWidth_ = 0; // 0: twips
    double userScaleHeight_ = 0;
};

// Forms loaded now, in load order (a copy: walking it while unloading is safe).
QList<Form*> loadedForms();

// The one instance of a form class, created on first use and kept for the whole program.
template <class F> F& formInstance()
{
    static F* instance = new F();
    return *instance;
}

// What happens to a run-time error that escapes an event handler: by default a message box
// "Run-time error 'n':" with the description, then endProgram(); while the dialog script is
// active it is reported to the script's unscripted hook instead and the program goes on.
void setUnhandledErrorHandler(std::function<void(int number, const QString& description)> handler);

// Runs the Activate that a window activation reported by the window system is waiting for
// (it waits until the window system's late answers are all in); doEvents() ends with it.
void runPendingActivation();

// Screen units: TwipsPerPixelX/Y = 1440 / logical dpi (15 at 96 dpi); the screen size in twips,
// from LUMO_SCREEN=WxH (logical pixels) when set, else the primary screen.
int twipsPerPixelX();
int twipsPerPixelY();
int screenWidth();
int screenHeight();
// The part of the screen that windows may cover, in pixels: the whole LUMO_SCREEN when set,
// else the primary screen less its panels.
QRect screenArea();
// The width in pixels a window manager's title bar needs to show `caption` whole: the text in a
// bold face of the program's font, and room for the icon and buttons on either side of a
// centred title. 0 for no caption.
int titleBarWidth(const QString& caption);

// Colour numbers red + 256 * green + 65536 * blue.
QColor colorFromNumber(int color);
int colorToNumber(const QColor& color);

// Moves the focus `steps` controls on in tab order within the focused window (enabled, shown
// controls only); returns false when nothing has the focus.
bool focusNext(int steps = 1);

} // namespace platform
