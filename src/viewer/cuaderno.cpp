/*
 * Draws and drives a notebook with several rows of tabs and describes it to screen readers.
 * CuadernoMultifila holds the captions and pages; its child PestanasCuaderno reads them through a
 * reference and turns clicks and keys into setCurrentIndex(). The change comes back through
 * currentChanged to anunciaPagina(), which repaints the rows and sends the accessibility events,
 * so a page turned from code takes the same path. The accessible classes keep no copy of the
 * captions or the current page but ask the widgets. The number of rows also sets the top margin of
 * the pages, so new captions need a new layout.
 */
#include "cuaderno.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include <utility>

// The rows of tabs: they draw the captions, turn the pages on a click or a
// key, and tell the accessibility layer what changed.
class PestanasCuaderno : public QWidget
{
    Q_OBJECT
public:
    // A child of the notebook but not one of its pages, as it isn't added with addWidget();
    // colocaCabecera() has to place it by hand.
    explicit PestanasCuaderno(CuadernoMultifila &cuaderno) : QWidget(&cuaderno), m_cuaderno(cuaderno)
    {
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("pestanas"));
    }

    CuadernoMultifila &cuaderno() const { return m_cuaderno; }

    // The page tab list is named by the current caption, as a tab bar is (the
    // name set tells the accessibility layer of the change); the tab left and
    // the tab reached change their selected state, and with the keyboard in
    // the rows the tab reached is the focused one.
    void anunciaPagina(int index)
    {
        setAccessibleName(m_cuaderno.tabText(index));
        update();
        // Keeps the tab just left so that both can be announced: going from 2 to 5 stores 5 and
        // sends events for 2 and 5.
        const int anterior = std::exchange(m_actual, index);
        QAccessible::State selected;
        selected.selected = true;
        for (int tab : {anterior, index}) {
            // Skips -1, which stands for no page, and pages that have no caption yet. When the
            // index hasn't changed, as when setPestanas() calls with the same page, no tab changed
            // its state and neither is announced.
            if (tab < 0 || tab >= m_cuaderno.tabCount() || (tab == anterior && tab == index))
                continue;
            // The event says which state changed, not its new value; a reader gets that from the
            // tab's state(), so the same event serves the tab left and the tab reached.
            QAccessibleStateChangeEvent change(this, selected);
            change.setChild(tab);
            QAccessible::updateAccessibility(&change);
            // The desktop's bridge tells a selected state from this event.
            QAccessibleEvent selection(this, QAccessible::Selection);
            selection.setChild(tab);
            QAccessible::updateAccessibility(&selection);
        }
        if (hasFocus())
            anunciaFoco();
    }

    int filas() const
    {
        const int n = int(m_cuaderno.m_pestanas.size());
        // Rounds up so that a part-filled last row counts: 7 captions at 3 per row give (7 + 2) /
        // 3 = 3.
        return n == 0 ? 0 : (n + m_cuaderno.m_porFila - 1) / m_cuaderno.m_porFila;
    }
    int altoFila() const { return fontMetrics().height() + 6; }

    QRect rectangulo(int index) const
    {
        const int perRow = m_cuaderno.m_porFila;
        const int row = index / perRow;
        const int column = index % perRow;
        // Both edges come from the full width, so neighbours meet without gaps and the rounding is
        // spread: 100 pixels in 3 columns give edges at 0, 33, 66 and 100. Tabs in a short last
        // row keep their column's width.
        const int left = column * width() / perRow;
        const int right = (column + 1) * width() / perRow;
        return QRect(left, row * altoFila(), right - left, altoFila());
    }

    int indiceEn(QPoint pos) const
    {
        for (int i = 0; i < m_cuaderno.m_pestanas.size(); ++i) {
            if (rectangulo(i).contains(pos))
                return i;
        }
        // Reached for a point in the empty end of a short last row, among others;
        // mousePressEvent() then leaves the page as it is.
        return -1;
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        // After Qt has told that the rows got the focus: the focus is on the
        // current tab.
        QMetaObject::invokeMethod(this, &PestanasCuaderno::anunciaFoco, Qt::QueuedConnection);
    }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        const int current = m_cuaderno.currentIndex();
        for (int i = 0; i < m_cuaderno.m_pestanas.size(); ++i) {
            QStyleOptionTab option;
            option.initFrom(this);
            option.shape = QTabBar::RoundedNorth;
            option.rect = rectangulo(i);
            option.text = m_cuaderno.m_pestanas.at(i);
            const int column = i % m_cuaderno.m_porFila;
            option.position = column == 0                          ? QStyleOptionTab::Beginning
                              : column == m_cuaderno.m_porFila - 1 ? QStyleOptionTab::End
                                                                   : QStyleOptionTab::Middle;
            // initFrom() copies the focus of the whole widget into the option, which would put a
            // focus mark on all the tabs; it is set again for the current one.
            option.state &= ~QStyle::State_HasFocus;
            if (i == current) {
                option.state |= QStyle::State_Selected;
                if (hasFocus())
                    option.state |= QStyle::State_HasFocus;
            }
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const int index = indiceEn(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0)
            m_cuaderno.setCurrentIndex(index);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int n = int(m_cuaderno.m_pestanas.size());
        const int current = m_cuaderno.currentIndex();
        int next = current;
        switch (event->key()) {
        case Qt::Key_Left:
            next = current - 1;
            break;
        case Qt::Key_Right:
            next = current + 1;
            break;
        case Qt::Key_Up:
            // One row up is m_porFila tabs back: at 3 per row, 4 goes to 1, while 1 gives -2,
            // which the check at the end refuses. Movement therefore stops at the ends and doesn't
            // wrap round.
            next = current - m_cuaderno.m_porFila;
            break;
        case Qt::Key_Down:
            next = current + m_cuaderno.m_porFila;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = n - 1;
            break;
        default:
            // The base class ignores keys it has no use for, so they go on to the parent widgets.
            QWidget::keyPressEvent(event);
            return;
        }
        if (next >= 0 && next < n && next != current)
            m_cuaderno.setCurrentIndex(next);
    }

private:
    void anunciaFoco()
    {
        // The call from focusInEvent() is queued, so the focus may have moved on before it runs; a
        // page without a caption has no tab to name either.
        if (!hasFocus() || m_actual < 0 || m_actual >= m_cuaderno.tabCount())
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(m_actual);
        QAccessible::updateAccessibility(&focus);
    }

    CuadernoMultifila &m_cuaderno;
    // The tab last announced, -1 until there is one; anunciaPagina() reads it as the tab being
    // left.
    int m_actual = -1;
};

namespace {

// One tab of the rows: a page tab that a press turns to.
class PestanaAccesible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PestanaAccesible(PestanasCuaderno *pestanas, int index) : m_pestanas(pestanas), m_index(index) {}

    int index() const { return m_index; }

    // Screen readers may hold on to a tab after the rows are destroyed or after a shorter list of
    // captions is set; the members that read the notebook check this first.
    bool isValid() const override { return m_pestanas && m_index < m_pestanas->cuaderno().tabCount(); }
    // A tab is no QObject of its own, only a rectangle drawn by the rows.
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_pestanas); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? m_pestanas->cuaderno().tabText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const CuadernoMultifila &cuaderno = m_pestanas->cuaderno();
        // tabRect() is in the notebook's coordinates, while accessibility rectangles are in screen
        // coordinates.
        return cuaderno.tabRect(m_index).translated(cuaderno.mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_index == m_pestanas->cuaderno().currentIndex();
        s.invisible = !m_pestanas->isVisible();
        s.offscreen = s.invisible;
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        // The keyboard focus really sits on the rows widget; the current tab reports it in its
        // place, in line with the events of anunciaFoco().
        s.focused = current && m_pestanas->hasFocus();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Qt reaches the press action through this cast; without it the tab would offer no action.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (isValid() && actionName == pressAction())
            m_pestanas->cuaderno().setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Turns null by itself when the rows are destroyed, which isValid() relies on.
    QPointer<PestanasCuaderno> m_pestanas;
    int m_index;
};

// The rows of tabs as a page tab list, named by the current caption.
class PestanasAccesibles : public QAccessibleWidget
{
public:
    explicit PestanasAccesibles(PestanasCuaderno *pestanas) : QAccessibleWidget(pestanas, QAccessible::PageTabList) {}
    // The tabs have no object whose end would make Qt drop them, so the list that registered them
    // removes them here.
    ~PestanasAccesibles() override
    {
        for (QAccessible::Id id : std::as_const(m_pestanas))
            QAccessible::deleteAccessibleInterface(id);
    }

    PestanasCuaderno *pestanas() const { return static_cast<PestanasCuaderno *>(widget()); }

    int childCount() const override { return pestanas()->cuaderno().tabCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // value() gives 0 for a tab not asked for before. Returning the registered interface for
        // the others gives a reader the same object for a tab each time.
        if (const QAccessible::Id id = m_pestanas.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new PestanaAccesible(pestanas(), index);
        // Registering hands the interface to Qt's cache, which owns it from then on; here only its
        // id is kept, for later lookups and for the destructor.
        m_pestanas.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Role and parent are checked before the cast, which is valid only for the tabs that
        // child() makes.
        if (child && child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const PestanaAccesible *>(child)->index();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return pestanas()->hasFocus() ? child(pestanas()->cuaderno().currentIndex()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return pestanas()->cuaderno().tabText(pestanas()->cuaderno().currentIndex());
        return QAccessibleWidget::text(t);
    }

private:
    // Ids by tab index, filled in as tabs are asked for; mutable because child() is const.
    mutable QHash<int, QAccessible::Id> m_pestanas;
};

// The notebook: its rows of tabs, then its pages (Qt's stacked widget would
// show the pages only).
class CuadernoAccesible : public QAccessibleWidget
{
public:
    explicit CuadernoAccesible(CuadernoMultifila *cuaderno) : QAccessibleWidget(cuaderno, QAccessible::LayeredPane) {}

    CuadernoMultifila *cuaderno() const { return static_cast<CuadernoMultifila *>(widget()); }
    QWidget *hijo(int index) const
    {
        // Child 0 is the rows of tabs, so page 0 is child 1. Searching direct children only keeps
        // out the rows of another notebook standing inside a page.
        return index == 0 ? cuaderno()->findChild<PestanasCuaderno *>(QString(), Qt::FindDirectChildrenOnly)
                          : cuaderno()->widget(index - 1);
    }

    int childCount() const override { return cuaderno()->count() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        QWidget *w = index >= 0 && index < childCount() ? hijo(index) : nullptr;
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; child && i < childCount(); ++i) {
            if (child->object() == hijo(i))
                return i;
        }
        return -1;
    }
};

// Qt calls this with a class name and the object. Null for other classes leaves them to its
// remaining factories.
QAccessibleInterface *fabrica(const QString &clase, QObject *object)
{
    if (clase == QLatin1String("PestanasCuaderno"))
        return new PestanasAccesibles(static_cast<PestanasCuaderno *>(object));
    if (clase == QLatin1String("CuadernoMultifila"))
        return new CuadernoAccesible(static_cast<CuadernoMultifila *>(object));
    return nullptr;
}

} // namespace

CuadernoMultifila::CuadernoMultifila(QWidget *parent) : QStackedWidget(parent)
{
    // The static's initialiser runs once, so the factory is installed with the first notebook and
    // not again for later ones.
    static const bool accesible = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(accesible);
    m_cabecera = new PestanasCuaderno(*this);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QStackedWidget::currentChanged, m_cabecera, &PestanasCuaderno::anunciaPagina);
}

void CuadernoMultifila::setPestanas(const QStringList &captions, int perRow, const QFont &font)
{
    m_pestanas = captions;
    // At least 1, because the row and column calculations divide by it.
    m_porFila = qMax(1, perRow);
    m_cabecera->setFont(font);
    // Setting captions doesn't change the page, so no currentChanged would come. The captions have
    // to be stored before this call, which reads the new name from them; the font has to be set
    // before colocaCabecera() measures the rows.
    m_cabecera->anunciaPagina(currentIndex());
    colocaCabecera();
}

QString CuadernoMultifila::tabText(int index) const
{
    // value() gives an empty text for an index out of range, so callers may pass the -1 of a
    // notebook without pages.
    return m_pestanas.value(index);
}

QRect CuadernoMultifila::tabRect(int index) const
{
    return m_cabecera->rectangulo(index).translated(m_cabecera->pos());
}

void CuadernoMultifila::colocaCabecera()
{
    // Two rows in a font 14 high make 2 * (14 + 6) = 40 pixels, and the pages then start at 42,
    // inside the frame's border.
    const int height = m_cabecera->filas() * m_cabecera->altoFila();
    m_cabecera->setGeometry(0, 0, width(), height);
    // The pages sit in a tab-widget frame under the rows of tabs.
    setContentsMargins(2, height + 2, 2, 2);
    update();
}

void CuadernoMultifila::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    // The rows are in no layout, so their width has to follow the notebook's here.
    colocaCabecera();
}

void CuadernoMultifila::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts below the rows of tabs and surrounds the pages, which the contents margins
    // keep 2 pixels inside it.
    frame.rect = rect().adjusted(0, m_cabecera->height(), 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

#include "cuaderno.moc"
