/*
 * Shows a report of findings as a list whose lines can be copied as text. muestra() sets the
 * notice, hands the findings to the model and, until the window has first been shown, widens it to
 * fit the longest line. Copying turns the list's selection into row ranges and asks the model for
 * their text. The list's actions serve its context menu, while the event filter takes the same two
 * keys and ends in the same calls.
 */
#include "problemas.h"

#include "aspecto.h"
#include "modeloinforme.h"
#include "secundaria.h"
#include "textos.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every line as high as the first and as wide as the widest, which the model
// knows without writing them all again: the font has a fixed pitch.
class RenglonFijo : public QStyledItemDelegate
{
public:
    // The list is the parent because setItemDelegate() takes no ownership.
    RenglonFijo(const ModeloInforme &modelo, QListView &lista) : QStyledItemDelegate(&lista), m_modelo(modelo) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize tamano = QStyledItemDelegate::sizeHint(option, index);
        // 80 characters of 8 pixels in a row 17 high give 80 * 8 + 17 = 657: one row height stands
        // in for the margins.
        const int ancho =
            int(m_modelo.largoMaximo()) * option.fontMetrics.horizontalAdvance(u'M') + tamano.height(); // margins
        tamano.setWidth(qMax(tamano.width(), ancho));
        return tamano;
    }

private:
    // Not owned: the model must outlive the delegate.
    const ModeloInforme &m_modelo;
};

} // namespace

VentanaProblemas::VentanaProblemas(QWidget *parent)
    : QWidget(parent, Qt::Window), m_aviso(new QLabel(this)), m_lista(new QListView(this)),
      m_modelo(new ModeloInforme(this, Miles::agrupados))
{
    setObjectName(QStringLiteral("problemas"));
    setWindowTitle(QStringLiteral("Problemas del catálogo"));
    setAccessibleName(windowTitle());
    m_aviso->setObjectName(QStringLiteral("avisoProblemas"));
    m_aviso->setWordWrap(true);
    m_aviso->hide();
    QFont negrita = m_aviso->font();
    negrita.setBold(true);
    m_aviso->setFont(negrita);

    m_lista->setObjectName(QStringLiteral("textoProblemas"));
    m_lista->setAccessibleName(QStringLiteral("Avisos del catálogo"));
    m_lista->setFont(fuenteFija(13));
    m_lista->setModel(m_modelo);
    m_lista->setItemDelegate(new RenglonFijo(*m_modelo, *m_lista));
    // The view then measures one row and uses its size for the rest, which is why the delegate
    // must answer with the widest line's width whatever the row.
    m_lista->setUniformItemSizes(true);
    m_lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The context menu is built from the actions added to the list below.
    m_lista->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *copiar = new QAction(QStringLiteral("&Copiar"), m_lista);
    copiar->setObjectName(QStringLiteral("accionCopiarProblemas"));
    copiar->setShortcut(QKeySequence::Copy);
    // Limits the key to the list having the focus.
    copiar->setShortcutContext(Qt::WidgetShortcut);
    connect(copiar, &QAction::triggered, this, &VentanaProblemas::copia);
    auto *todo = new QAction(QStringLiteral("Seleccionar &todo"), m_lista);
    todo->setObjectName(QStringLiteral("accionSeleccionarProblemas"));
    todo->setShortcut(QKeySequence::SelectAll);
    todo->setShortcutContext(Qt::WidgetShortcut);
    connect(todo, &QAction::triggered, m_lista, &QListView::selectAll);
    m_lista->addActions({copiar, todo});
    // The keys go to the list itself, active window or not.
    m_lista->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_aviso);
    layout->addWidget(m_lista);
    layout->addWidget(botonCerrar(*this));
    resize(900, 420);
}

void VentanaProblemas::muestra(const QList<Comprobacion> &comprobaciones, const QString &aviso)
{
    m_aviso->setText(aviso);
    m_aviso->setVisible(!aviso.isEmpty());
    // Has to come before the width is worked out, which reads the new longest line from the model.
    m_modelo->muestra(comprobaciones);
    // Before its first showing, as wide as its widest line, up to most of the screen.
    if (!testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        const QFontMetrics medida(m_lista->font());
        // The same sum as in the delegate's sizeHint(), so that the window fits what the list will
        // ask for.
        const int lineas = int(m_modelo->largoMaximo()) * medida.horizontalAdvance(u'M') + medida.height();
        const QMargins margenes = layout()->contentsMargins();
        // What stands beside the text: layout margins, both sides of the list's frame and the
        // vertical scroll bar.
        const int fuera = margenes.left() + margenes.right() + 2 * m_lista->frameWidth()
                          + m_lista->verticalScrollBar()->sizeHint().width();
        const QScreen *pantalla = screen();
        const int maximo = pantalla ? pantalla->availableGeometry().width() * 9 / 10 : width();
        // Only ever widens. From 900 on a screen 1920 wide the limit is 1728: lines needing 2500
        // get 1728, lines needing 500 leave 900. The inner qMax keeps the upper bound from falling
        // below the lower one on a small screen.
        resize(qBound(width(), lineas + fuera, qMax(width(), maximo)), height());
    }
}

QString VentanaProblemas::texto() const
{
    return m_modelo->texto(0, m_modelo->rowCount());
}

QString VentanaProblemas::seleccion() const
{
    // The selection's ranges, not its rows one by one: all of 200,000 lines
    // are one range.
    QList<std::pair<int, int>> tramos;
    // bottom() is the last row itself; one more makes the range half open, as the model's texto()
    // is given it.
    for (const QItemSelectionRange &tramo : m_lista->selectionModel()->selection())
        tramos.append({tramo.top(), tramo.bottom() + 1});
    // Ranges come in the order they were selected; sorting puts the text in the list's order.
    std::sort(tramos.begin(), tramos.end());
    QStringList partes;
    int hasta = 0;
    for (auto [desde, fin] : std::as_const(tramos)) {
        // Skips rows already taken: after 2 to 6, a range 4 to 9 gives only 6 to 9, and one 3 to 5
        // gives nothing.
        desde = qMax(desde, hasta);
        if (desde < fin)
            partes << m_modelo->texto(desde, fin);
        // A range inside an earlier one must not move the mark back.
        hasta = qMax(hasta, fin);
    }
    return partes.join(u'\n');
}

void VentanaProblemas::copia() const
{
    QGuiApplication::clipboard()->setText(seleccion());
}

// Accepting the ShortcutOverride makes Qt send the key on as a KeyPress instead of firing the
// action's shortcut, so one press copies once. Returning true for the KeyPress keeps it from the
// view, whose own copy would take just the current line.
bool VentanaProblemas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lista && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->matches(QKeySequence::Copy) || tecla->matches(QKeySequence::SelectAll)) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (tecla->matches(QKeySequence::Copy))
                copia();
            else
                m_lista->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
