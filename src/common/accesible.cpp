/*
 * Supplies accessible interfaces of its own for drop-down lists, radio buttons and plain windows,
 * through a factory that Qt calls when it needs an interface for an object. A drop-down list's
 * extra label travels through a dynamic property: etiquetaAccesible() stores the caption's control
 * and the list's interface looks it up whenever its relations are asked for. Column headings are
 * instead found once, by position, and written into the list's description, so the layout must be
 * in place by then.
 */
#include "accesible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {

// Both the writer, etiquetaAccesible(), and the reader, relations(), use this key.
const char *const propiedadEtiqueta = "ferivoEtiqueta";

// A drop-down list as Qt shows it on Linux: named by its current item, which
// is also its value, its one child the list that drops down; its labels are
// Qt's and the caption given by etiquetaAccesible.
class ListaDesplegableAccesible : public QAccessibleWidget
{
public:
    explicit ListaDesplegableAccesible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // The current item wins over an accessible name set on the box; the other kinds of text
        // stay Qt's.
        if (t == QAccessible::Name || t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        auto *caption = combo()->property(propiedadEtiqueta).value<QObject *>();
        // match holds the kinds of relation the caller wants, so the caption is added only when
        // labels are among them. Without a stored caption the pointer is null and Qt's own
        // relations stand alone.
        if ((match & QAccessible::Label) && caption)
            rels.append({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
        return rels;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compared by the object behind the interface, which identifies the view whichever
        // interface pointer the caller holds.
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    // The view counts as the focused child only while it is dropped down.
    QAccessibleInterface *focusChild() const override { return combo()->view()->isVisible() ? child(0) : nullptr; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        // Both names do the same: they open a closed list and close an open one.
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }
};

// A radio button of a group: checkable, named by its caption without the
// mnemonic's '&' and without padding blanks, labelled by its group.
class BotonRadioAccesible : public QAccessibleWidget
{
public:
    explicit BotonRadioAccesible(QRadioButton *button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QRadioButton *button() const { return static_cast<QRadioButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the button takes precedence. Blanks are trimmed after the '&'
        // goes, so "& Uno " also gives "Uno".
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(QLatin1Char('&')).trimmed();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        // Qt relates a button to its group only when the group shows a title.
        auto *group = qobject_cast<QGroupBox *>(button()->parentWidget());
        // The empty title keeps this from repeating the relation Qt makes itself, and a group
        // without an accessible name would give a reader nothing to speak. A parent that is no
        // group box leaves group null.
        if ((match & QAccessible::Label) && group && group->title().isEmpty() && !group->accessibleName().isEmpty())
            rels.append({QAccessible::queryAccessibleInterface(group), QAccessible::Label});
        return rels;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button does not offer to be toggled.
        if (button()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction() || actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Qt asks with the object's own class name first, then with those of its base classes in turn, so
// classes derived from these two controls can arrive here as well. A null result lets Qt go on
// looking.
QAccessibleInterface *fabrica(const QString &clase, QObject *object)
{
    if (clase == QLatin1String("QComboBox"))
        return new ListaDesplegableAccesible(static_cast<QComboBox *>(object));
    if (clase == QLatin1String("QRadioButton"))
        return new BotonRadioAccesible(static_cast<QRadioButton *>(object));
    // A window made from a plain widget, such as the main window (Qt calls
    // it a client area).
    const QMetaObject *mo = object->metaObject();
    // Widgets of more specific classes can also arrive under the name "QWidget"; the meta-object
    // test admits only QWidget itself and classes derived directly from it. The name is tested
    // first, which makes the casts to QWidget valid.
    if (clase == QLatin1String("QWidget") && static_cast<QWidget *>(object)->isWindow()
        && (mo == &QWidget::staticMetaObject || mo->superClass() == &QWidget::staticMetaObject))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void etiquetaAccesible(QWidget &list, QWidget &caption)
{
    // The property keeps a plain pointer and takes no ownership: the caption must live for as long
    // as the list's relations can be asked for.
    list.setProperty(propiedadEtiqueta, QVariant::fromValue<QObject *>(&caption));
}

void instalaAccesibilidad()
{
    // The static's initializer runs once, so further calls do not install the factory again.
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

void describeColumnas(QWidget &list)
{
    QList<const QLabel *> headings;
    if (const QWidget *parent = list.parentWidget()) {
        // Direct children only, so that the labels' positions and the list's are in the same
        // parent's coordinates.
        for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect g = label->geometry();
            // A heading ends above the list's top and overlaps it sideways. For a list at x 10, y
            // 40 and 200 wide, a label at x 20, y 15 and 20 high has its bottom at 34 and counts;
            // one starting at x 209 does not.
            if (g.bottom() < list.y() && g.left() < list.geometry().right() && g.right() > list.x())
                headings.append(label);
        }
    }
    // The children come in no promised left-to-right order, and the description must follow the
    // columns.
    std::sort(headings.begin(), headings.end(), [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
    QStringList names;
    for (const QLabel *label : std::as_const(headings))
        names << label->text().trimmed();
    // Replaces any earlier description; with no headings found, only the prefix remains.
    list.setAccessibleDescription(QStringLiteral("Columnas: ") + names.join(QStringLiteral(", ")));
}
