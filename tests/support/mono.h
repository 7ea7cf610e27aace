#pragma once

// The monkey: a seeded pseudo-random sequence of user actions through the
// program's five windows (tab clicks, list clicks and arrow keys, radio, combo
// and check box choices, typed rolls and property values, opening and closing
// every dialog and designer) and through the windows of the main window's
// menus (queries typed in the search window and results chosen, the problems
// and the guide scrolled, selected and copied, the price sheet's options
// toggled and its preview looked at, folders typed in the folder dialog and
// opened), each followed by the checks a user would make of what is shown.
// Shared by the monkey test and the no-writes driver, through the tests'
// support library.

#include "busqueda.h"
#include "cajalineas.h"
#include "cuaderno.h"
#include "regateo.h"
#include "resultadosbusqueda.h"
#include "secciones.h"
#include "textos.h"
#include "ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <optional>

namespace mono {

inline const QRegularExpression precioDecimal(QStringLiteral("^-?[0-9]+\\.[0-9]{4} mo$"));
inline const QRegularExpression precioEntero(QStringLiteral("^-?[0-9]+ mo$"));

inline bool esPrecio(const QString &texto)
{
    return precioDecimal.match(texto).hasMatch();
}

// Every message a deal can end in, as the haggling engine words it.
inline QSet<QString> mensajesDeTrato()
{
    QSet<QString> mensajes;
    for (int c = 1; c < 128; ++c) {
        for (bool sinModificar : {false, true}) {
            const QString m = mensaje(char(c), sinModificar);
            if (!m.isEmpty())
                mensajes.insert(m);
        }
    }
    return mensajes;
}

template <typename T>
T *hijo(QWidget *ventana, const char *nombre)
{
    return ventana->findChild<T *>(QLatin1String(nombre));
}

// Its controls of a kind that a user can reach now: shown and enabled, in this
// window and not in a popup of it.
template <typename T>
QList<T *> alcanzables(QWidget *ventana)
{
    QList<T *> lista;
    for (T *w : ventana->findChildren<T *>()) {
        if (w->isVisible() && w->isEnabled() && w->window() == ventana)
            lista << w;
    }
    return lista;
}

// The lines of a list and its current row. A catalogue box attaches its model
// only when it is first shown: until then it answers for its lines itself.
inline QStringList lineasDe(QAbstractItemView *w)
{
    QStringList lineas;
    if (auto *caja = qobject_cast<CajaLineas *>(w)) {
        for (int r = 0; r < caja->count(); ++r)
            lineas << caja->text(r);
    } else {
        for (int r = 0; r < w->model()->rowCount(); ++r)
            lineas << w->model()->data(w->model()->index(r, 0)).toString();
    }
    return lineas;
}

inline int filaActual(QAbstractItemView *w)
{
    if (auto *caja = qobject_cast<CajaLineas *>(w))
        return caja->currentRow();
    return w->currentIndex().row();
}

// Its controls of a kind, in this window and not in a window of its own.
template <typename T>
QList<T *> propios(QWidget *ventana)
{
    QList<T *> lista;
    for (T *w : ventana->findChildren<T *>()) {
        if (w->window() == ventana)
            lista << w;
    }
    return lista;
}

// What a user sees of a window's state: every selection and every text.
inline QStringList estado(QWidget *ventana)
{
    QStringList e;
    for (QLineEdit *w : propios<QLineEdit>(ventana))
        e << w->objectName() + QLatin1Char('=') + w->text();
    for (QAbstractItemView *w : propios<QAbstractItemView>(ventana)) {
        e << w->objectName() + QLatin1Char('@') + QString::number(filaActual(w)) + QLatin1Char(':')
                 + lineasDe(w).join(QLatin1Char('\n'));
    }
    for (QAbstractButton *w : propios<QAbstractButton>(ventana)) {
        if (w->isCheckable())
            e << w->objectName() + QLatin1Char('=') + QString::number(w->isChecked());
    }
    for (QComboBox *w : propios<QComboBox>(ventana))
        e << w->objectName() + QLatin1Char('=') + QString::number(w->currentIndex());
    for (QTabWidget *w : propios<QTabWidget>(ventana))
        e << w->objectName() + QLatin1Char('=') + QString::number(w->currentIndex());
    for (CuadernoMultifila *w : propios<CuadernoMultifila>(ventana))
        e << w->objectName() + QLatin1Char('=') + QString::number(w->currentIndex());
    return e;
}

// The windows of the main window's menus that stay open beside it.
inline bool esVentanaDeMenu(const QWidget *ventana)
{
    static const QStringList nombres = {QStringLiteral("buscador"), QStringLiteral("problemas"), QStringLiteral("guia"),
                                        QStringLiteral("tiendas")};
    return nombres.contains(ventana->objectName());
}

// Types a text into a widget key by key, as QTest::keyClicks does for ASCII,
// also letters such as "ñ" and "«" that a Spanish keyboard has.
inline void teclea(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

class Mono : public QObject
{
public:
    // carpetas: what is typed in the folder dialog besides the folder in use,
    // which it starts with: say, a folder without the catalogue and a missing
    // one. A driver that must read no other folder gives none.
    Mono(Ventanas &ventanas, quint64 semilla, int acciones, const QStringList &carpetas = {})
        : m_v(ventanas), m_azar(semilla), m_acciones(acciones), m_enUso(ventanas.form2.carpeta()),
          m_carpetas(QStringList{m_enUso} + carpetas)
    {
        // A reload waits for a dialog to close, then may change the window.
        connect(&m_v.form2, &Tform2::catalogoCargado, this, [this] { ++m_cargas; });
    }

    // Runs every action, then closes what is open. Empty when all went well,
    // else what went wrong and the actions that led to it.
    QString corre()
    {
        QEventLoop bucle;
        m_fin = [&bucle] { bucle.quit(); };
        siguiente();
        bucle.exec();
        QStringList cuenta;
        for (auto i = m_cuenta.cbegin(); i != m_cuenta.cend(); ++i)
            cuenta << QStringLiteral("%1 %2").arg(i.key()).arg(i.value());
        qInfo("%d actions: %s", m_hechas, qPrintable(cuenta.join(QStringLiteral(", "))));
        return m_fallo;
    }

    // The windows that actions were done in.
    QSet<QString> visitadas() const { return m_visitadas; }

    // The pages of the main window's notebooks that no action brought up.
    QStringList paginasSinVer() const
    {
        QStringList faltan;
        for (const auto &[cuaderno, paginas] : cuadernos()) {
            for (int i = 0; i < paginas; ++i) {
                if (!m_paginas.contains({cuaderno, i}))
                    faltan << QStringLiteral("%1 %2").arg(cuaderno).arg(i);
            }
        }
        return faltan;
    }

private:
    void siguiente() { QTimer::singleShot(0, this, &Mono::paso); }

    // The window acted in: the modal one in front, else the window of the
    // main window's menus turned to last while it is open, else the main window.
    QWidget *arriba() const
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        if (m_frente && m_frente->isVisible())
            return m_frente;
        return &m_v.form2;
    }

    // The dialogs running their own event loop (exec()): a message box opened
    // with open() blocks its window without one.
    static int dialogosAbiertos()
    {
        int n = 0;
        for (const QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() && w->windowModality() == Qt::ApplicationModal;
        return n;
    }

    // The windows of the main window's menus that are open.
    QList<QWidget *> ventanasAbiertas() const
    {
        QList<QWidget *> abiertas;
        for (QWidget *w : m_v.form2.findChildren<QWidget *>()) {
            if (w->isWindow() && w->isVisible() && esVentanaDeMenu(w))
                abiertas << w;
        }
        return abiertas;
    }

    // One action on the window in front. An action that opens a dialog runs
    // the following ones inside that dialog's loop and returns when the
    // dialog is closed again.
    void paso()
    {
        QWidget *ventana = arriba();
        if (m_hechas >= m_acciones || !m_fallo.isEmpty()) {
            if (ventana == &m_v.form2) {
                // The windows left open beside the main window are closed too.
                if (const QList<QWidget *> abiertas = ventanasAbiertas(); !abiertas.isEmpty()) {
                    m_frente = abiertas.first();
                    siguiente();
                    return;
                }
                m_fin();
                return;
            }
            // Wind down: close whatever is in front.
            siguiente();
            cierra(ventana);
            return;
        }
        if (dialogosAbiertos() < m_dentro) {
            // A dialog was closed and its loop has not returned yet: the next
            // action waits for the window it acts on to be in front.
            siguiente();
            return;
        }
        ++m_hechas;
        siguiente();
        const QStringList antes = estado(ventana);
        const int abiertosAntes = m_abiertos;
        const int cargasAntes = m_cargas;
        ++m_dentro;
        actua(ventana);
        --m_dentro;
        if (m_abiertos != abiertosAntes && m_cargas == cargasAntes && m_fallo.isEmpty()) {
            // The action clicked a button that opens a dialog, which has been
            // used and closed since: the window shows what it showed before.
            const QStringList despues = estado(ventana);
            if (despues != antes) {
                QStringList cambios;
                for (qsizetype i = 0; i < qMin(antes.size(), despues.size()); ++i) {
                    if (antes[i] != despues[i])
                        cambios << antes[i] + QStringLiteral("  ->  ") + despues[i];
                }
                falla(QStringLiteral("%1 changed while a dialog was open: %2")
                          .arg(ventana->objectName(), cambios.join(QStringLiteral("; "))));
            }
        }
        for (const auto &[cuaderno, paginas] : cuadernos()) {
            Q_UNUSED(paginas);
            const QWidget *w = m_v.form2.findChild<QWidget *>(cuaderno);
            if (w->isVisible())
                m_paginas.insert({cuaderno, w->property("currentIndex").toInt()});
        }
        comprueba();
    }

    // The main window's notebooks and their numbers of pages.
    QList<std::pair<QString, int>> cuadernos() const
    {
        QList<std::pair<QString, int>> lista;
        for (const char *nombre : {"TabbedNotebook1", "TabbedNotebook2", "TabbedNotebook4"})
            lista.append({QLatin1String(nombre), hijo<QTabWidget>(&m_v.form2, nombre)->count()});
        lista.append(
            {QStringLiteral("TabbedNotebook3"), hijo<CuadernoMultifila>(&m_v.form2, "TabbedNotebook3")->count()});
        return lista;
    }

    void anota(const QString &accion)
    {
        m_visitadas.insert(arriba()->objectName());
        ++m_cuenta[arriba()->objectName() + QLatin1Char(' ') + accion.section(QLatin1Char(' '), 0, 0)];
        m_registro << QStringLiteral("%1 %2: %3").arg(m_hechas).arg(arriba()->objectName(), accion);
        if (m_registro.size() > 40)
            m_registro.removeFirst();
    }

    void falla(const QString &que)
    {
        if (m_fallo.isEmpty())
            m_fallo = QStringLiteral("action %1: %2\nlast actions:\n%3")
                          .arg(m_hechas)
                          .arg(que, m_registro.join(QLatin1Char('\n')));
    }

    int dado(int n) { return int(m_azar.bounded(n)); }

    template <typename T>
    T *unoDe(const QList<T *> &lista)
    {
        return lista.isEmpty() ? nullptr : lista[dado(int(lista.size()))];
    }

    // Picks one of the weighted actions that can be done; false if none can.
    bool eligeEntre(const QList<std::pair<int, std::function<bool()>>> &opciones)
    {
        QList<std::pair<int, std::function<bool()>>> quedan = opciones;
        while (!quedan.isEmpty()) {
            int total = 0;
            for (const auto &o : quedan)
                total += o.first;
            int r = dado(total);
            qsizetype i = 0;
            while (r >= quedan[i].first)
                r -= quedan[i++].first;
            if (quedan[i].second())
                return true;
            quedan.removeAt(i);
        }
        return false;
    }

    void actua(QWidget *ventana)
    {
        const QString nombre = ventana->objectName();
        if (auto *caja = qobject_cast<QMessageBox *>(ventana)) {
            anota(QStringLiteral("closes the message \"%1\"").arg(caja->text()));
            cierra(caja);
        } else if (ventana == &m_v.form2) {
            eligeEntre({{20, [&] { return pestana(ventana); }},
                        {20, [&] { return clicLinea(ventana); }},
                        {15, [&] { return flecha(ventana); }},
                        {15, [&] { return marca<QRadioButton>(ventana); }},
                        {8, [&] { return combo(ventana); }},
                        {5, [&] { return marca<QCheckBox>(ventana); }},
                        {8, [&] { return abrePrincipal(); }},
                        {3, [&] { return abreVentana("accionBuscar", "buscador"); }},
                        {2, [&] { return abreProblemas(); }},
                        {1, [&] { return abreVentana("accionGuia", "guia"); }},
                        {2, [&] { return abreVentana("accionTiendas", "tiendas"); }},
                        {2, [&] { return abreHoja(); }},
                        {2, [&] { return abreCarpeta(); }},
                        {2, [&] { return vuelveA(); }}});
        } else if (nombre == QLatin1String("buscador")) {
            actuaBuscador(ventana);
        } else if (nombre == QLatin1String("problemas") || nombre == QLatin1String("guia")) {
            actuaTexto(ventana);
        } else if (nombre == QLatin1String("tiendas")) {
            actuaTiendas(ventana);
        } else if (nombre == QLatin1String("hojaPrecios")) {
            eligeEntre({{15, [&] { return marca<QRadioButton>(ventana); }},
                        {15, [&] { return marca<QCheckBox>(ventana); }},
                        {8, [&] { return escribeTitulo(unoDe(alcanzables<QLineEdit>(ventana))); }},
                        {8, [&] { return vistaPrevia(ventana); }},
                        {6, [&] { return cierraDialogo(ventana), true; }}});
        } else if (nombre == QLatin1String("vistaPreviaHoja")) {
            eligeEntre({{20, [&] { return teclaVista(ventana); }},
                        {6, [&] { return cambiaVista(ventana); }},
                        {6, [&] { return cierraDialogo(ventana), true; }}});
        } else if (nombre == QLatin1String("abrirCarpeta")) {
            eligeEntre({{20, [&] { return tecleaCarpeta(ventana); }},
                        {8, [&] { return aceptaCarpeta(ventana); }},
                        {6, [&] { return cierraDialogo(ventana), true; }}});
        } else if (ventana != &m_v.Form3 && ventana != &m_v.Form4 && ventana != &m_v.Form5 && ventana != &m_v.Form6) {
            // A window the monkey does not know: closed as any dialog is.
            anota(QStringLiteral("meets the window %1").arg(nombre));
            cierraDialogo(ventana);
        } else if (ventana == &m_v.Form5 || ventana == &m_v.Form6) {
            eligeEntre({{20, [&] { return clicLinea(ventana); }},
                        {8, [&] { return flecha(ventana); }},
                        {15, [&] { return escribe(hijo<QLineEdit>(ventana, "Edit1")); }},
                        {10, [&] { return marca<QRadioButton>(ventana); }},
                        {12, [&] { return combo(ventana); }},
                        {4, [&] { return marca<QCheckBox>(ventana); }},
                        {15, [&] { return anadePropiedad(ventana); }},
                        {4, [&] { return abreTrato(ventana); }},
                        {4, [&] { return cierra(ventana), true; }}});
        } else {
            eligeEntre(
                {{30, [&] { return marca<QRadioButton>(ventana); }},
                 {30, [&] { return escribe(hijo<QLineEdit>(ventana, "tirada")); }},
                 {6, [&] { return combo(ventana); }},
                 {3, [&] { return pulsa(hijo<QPushButton>(ventana, ventana == &m_v.Form3 ? "Comprar" : "Vender")); }},
                 {8, [&] { return cierra(ventana), true; }}});
        }
    }

    // A tab of one of the notebooks in view, the notebook chosen first.
    bool pestana(QWidget *ventana)
    {
        using Pestana = std::pair<QWidget *, QRect>;
        QList<QList<Pestana>> cuadernos;
        for (QTabWidget *t : alcanzables<QTabWidget>(ventana)) {
            cuadernos.append(QList<Pestana>());
            for (int i = 0; i < t->count(); ++i)
                cuadernos.last().append(Pestana(t->tabBar(), t->tabBar()->tabRect(i)));
        }
        for (CuadernoMultifila *c : alcanzables<CuadernoMultifila>(ventana)) {
            QWidget *cabecera = c->findChild<QWidget *>(QStringLiteral("pestanas"));
            cuadernos.append(QList<Pestana>());
            for (int i = 0; i < c->count(); ++i)
                cuadernos.last().append(Pestana(cabecera, c->tabRect(i).translated(-cabecera->pos())));
        }
        if (cuadernos.isEmpty())
            return false;
        // Half the time, a step towards a page of the main window not seen
        // yet: pages inside pages are rarely met by chance.
        const QStringList sinVer = ventana == &m_v.form2 ? paginasSinVer() : QStringList();
        if (!sinVer.isEmpty() && dado(2)) {
            const QString destino = sinVer[dado(int(sinVer.size()))];
            const auto [barra, rect] = pasoHacia(hijo<QWidget>(ventana, qPrintable(destino.section(u' ', 0, 0))),
                                                 destino.section(u' ', 1).toInt());
            anota(QStringLiteral("clicks a tab of %1 on its way to %2")
                      .arg(barra->parentWidget()->objectName(), destino));
            QTest::mouseClick(barra, Qt::LeftButton, {}, rect.center());
            return true;
        }
        const auto &pestanas = cuadernos[dado(int(cuadernos.size()))];
        const auto &[barra, rect] = pestanas[dado(int(pestanas.size()))];
        anota(QStringLiteral("clicks a tab of %1 at %2,%3")
                  .arg(barra->parentWidget()->objectName())
                  .arg(rect.center().x())
                  .arg(rect.center().y()));
        QTest::mouseClick(barra, Qt::LeftButton, {}, rect.center());
        return true;
    }

    // The tab to click next to bring up page pagina of notebook cuaderno: its
    // own when it is in view, else the one of the page that holds it.
    static std::pair<QWidget *, QRect> pasoHacia(QWidget *cuaderno, int pagina)
    {
        while (!cuaderno->isVisible()) {
            QWidget *pag = cuaderno;
            QWidget *exterior = cuaderno->parentWidget();
            while (!qobject_cast<QStackedWidget *>(exterior)) {
                pag = exterior;
                exterior = exterior->parentWidget();
            }
            pagina = qobject_cast<QStackedWidget *>(exterior)->indexOf(pag);
            // A QTabWidget's pages stand in a QStackedWidget of its own.
            if (qobject_cast<QTabWidget *>(exterior->parentWidget()))
                exterior = exterior->parentWidget();
            cuaderno = exterior;
        }
        if (auto *t = qobject_cast<QTabWidget *>(cuaderno))
            return {t->tabBar(), t->tabBar()->tabRect(pagina)};
        auto *c = static_cast<CuadernoMultifila *>(cuaderno);
        QWidget *cabecera = c->findChild<QWidget *>(QStringLiteral("pestanas"));
        return {cabecera, c->tabRect(pagina).translated(-cabecera->pos())};
    }

    QList<QAbstractItemView *> listas(QWidget *ventana)
    {
        QList<QAbstractItemView *> con;
        for (QAbstractItemView *v : alcanzables<QAbstractItemView>(ventana)) {
            if (v->model() && v->model()->rowCount() > 0)
                con << v;
        }
        return con;
    }

    bool clicLinea(QWidget *ventana)
    {
        QAbstractItemView *lista = unoDe(listas(ventana));
        if (!lista)
            return false;
        const QModelIndex fila = lista->model()->index(dado(lista->model()->rowCount()), 0);
        // Laid out as the window shows it, as a list laid out again after a
        // change of its lines waits for its next paint.
        lista->doItemsLayout();
        lista->scrollTo(fila);
        anota(QStringLiteral("clicks line %1 of %2").arg(fila.row()).arg(lista->objectName()));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(fila).center());
        return true;
    }

    // A key pressed in a list box or, as its list stays closed, a combo box.
    template <typename T, std::size_t N>
    bool tecla(const QList<T *> &listas, const Qt::Key (&teclas)[N])
    {
        T *lista = unoDe(listas);
        if (!lista)
            return false;
        const Qt::Key k = teclas[dado(int(N))];
        anota(QStringLiteral("presses key %1 in %2").arg(int(k), 0, 16).arg(lista->objectName()));
        lista->setFocus();
        QTest::keyClick(lista, k);
        return true;
    }

    bool flecha(QWidget *ventana)
    {
        static constexpr Qt::Key teclas[] = {Qt::Key_Down, Qt::Key_Up,  Qt::Key_Down,     Qt::Key_Up,
                                             Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp};
        return tecla(listas(ventana), teclas);
    }

    bool combo(QWidget *ventana)
    {
        static constexpr Qt::Key teclas[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        return tecla(alcanzables<QComboBox>(ventana), teclas);
    }

    // A radio item or a check box, clicked on its mark.
    template <typename T>
    bool marca(QWidget *ventana)
    {
        T *boton = unoDe(alcanzables<T>(ventana));
        if (!boton)
            return false;
        anota(QStringLiteral("clicks %1").arg(boton->objectName()));
        QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
        return true;
    }

    // Replaces the text with 0 to 4 characters: digits, signs, blanks, letters.
    bool escribe(QLineEdit *campo)
    {
        static const QString letras = QStringLiteral("0123456789012345+-  .,eEaZx");
        if (!campo || !campo->isVisible())
            return false;
        QString texto;
        for (int n = dado(5); n > 0; --n)
            texto += letras[dado(int(letras.size()))];
        anota(QStringLiteral("types \"%1\" in %2").arg(texto, campo->objectName()));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        return true;
    }

    bool pulsa(QPushButton *boton)
    {
        if (!boton || !boton->isVisible() || !boton->isEnabled())
            return false;
        anota(QStringLiteral("clicks %1").arg(boton->objectName()));
        QTest::mouseClick(boton, Qt::LeftButton);
        return true;
    }

    // A trade button or a designer button of the main window.
    bool abrePrincipal()
    {
        QList<QPushButton *> botones = alcanzables<QPushButton>(&m_v.form2);
        QPushButton *boton = unoDe(botones);
        if (!boton)
            return false;
        const QString nombre = boton->objectName();
        if (nombre == QLatin1String("Button9"))
            abreDisenador(m_v.Form5, hijo<QLineEdit>(&m_v.form2, "precioarma")->text());
        else if (nombre == QLatin1String("Button12"))
            abreDisenador(m_v.Form6, hijo<QLineEdit>(&m_v.form2, "Edit2")->text());
        else
            m_precioTrato = precioDelBoton(nombre);
        ++m_abiertos;
        return pulsa(boton);
    }

    // The price text a trade button of the main window hands to its dialog.
    QString precioDelBoton(const QString &boton)
    {
        static const QList<std::pair<QStringList, const char *>> campos = {
            {{QStringLiteral("Button5"), QStringLiteral("Button6")}, "Edit1"},
            {{QStringLiteral("Button3"), QStringLiteral("Button4")}, "Edit4"},
            {{QStringLiteral("Button7"), QStringLiteral("Button8")}, "precioarma"},
            {{QStringLiteral("Button10"), QStringLiteral("Button11")}, "Edit2"},
            {{QStringLiteral("Button13"), QStringLiteral("Button14")}, "preciohierbas"},
            {{QStringLiteral("Button1"), QStringLiteral("Button2")}, "Preciomagicos"},
        };
        for (const auto &[botones, campo] : campos) {
            if (botones.contains(boton))
                return hijo<QLineEdit>(&m_v.form2, campo)->text();
        }
        falla(QStringLiteral("unknown button %1").arg(boton));
        return {};
    }

    void abreDisenador(QWidget &disenador, const QString &precio)
    {
        m_anadidas[&disenador] = 0;
        m_precioBase[&disenador] = numeroDePrecio(precio);
    }

    bool anadePropiedad(QWidget *disenador)
    {
        if (!pulsa(hijo<QPushButton>(disenador, "Button2")))
            return false;
        ++m_anadidas[disenador];
        return true;
    }

    bool abreTrato(QWidget *disenador)
    {
        QPushButton *boton = hijo<QPushButton>(disenador, dado(2) ? "Button3" : "Button4");
        m_precioTrato = hijo<QLineEdit>(disenador, "preciofinal")->text();
        ++m_abiertos;
        return pulsa(boton);
    }

    // Closes the window in front as a user would: its own button or Escape.
    void cierra(QWidget *ventana)
    {
        if (auto *caja = qobject_cast<QMessageBox *>(ventana)) {
            QAbstractButton *ok = caja->button(QMessageBox::Ok);
            if (ok && dado(2))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(caja, dado(2) ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        if (esVentanaDeMenu(ventana)) {
            cierraVentana(ventana);
            return;
        }
        if (ventana != &m_v.Form3 && ventana != &m_v.Form4 && ventana != &m_v.Form5 && ventana != &m_v.Form6) {
            cierraDialogo(ventana);
            return;
        }
        const char *boton = ventana == &m_v.Form5 || ventana == &m_v.Form6 ? "Button1" : "Exit";
        if (dado(3)) {
            anota(QStringLiteral("clicks %1").arg(QLatin1String(boton)));
            QTest::mouseClick(hijo<QPushButton>(ventana, boton), Qt::LeftButton);
        } else {
            anota(QStringLiteral("presses Escape"));
            QTest::keyClick(ventana, Qt::Key_Escape);
        }
    }

    // The windows of the main window's menus.

    // A menu entry of the main window: its shortcut when it has one and the
    // window is the active one, as shortcuts work only there; else a click on
    // it in its menu. Returns when the dialogs it opened are closed again.
    bool orden(const char *nombre)
    {
        auto *accion = m_v.form2.findChild<QAction *>(QLatin1String(nombre));
        if (!accion || !accion->isEnabled())
            return false;
        const QKeySequence tecla = accion->shortcut();
        if (!tecla.isEmpty() && QApplication::activeWindow() == &m_v.form2 && dado(2)) {
            anota(QStringLiteral("presses %1").arg(tecla.toString()));
            QTest::keySequence(&m_v.form2, tecla);
        } else {
            anota(QStringLiteral("chooses %1").arg(QLatin1String(nombre)));
            accion->trigger();
        }
        return true;
    }

    // The window that an action has just opened, acted in from now on.
    bool enfrente(const char *nombre, const QString &como)
    {
        QWidget *ventana = m_v.form2.findChild<QWidget *>(QLatin1String(nombre));
        if (!ventana || !ventana->isVisible())
            falla(QStringLiteral("%1 did not open %2").arg(como, QLatin1String(nombre)));
        else
            m_frente = ventana;
        return true;
    }

    bool abreVentana(const char *accion, const char *nombre)
    {
        return orden(accion) && enfrente(nombre, QLatin1String(accion));
    }

    // From the menu, or with the status bar's findings.
    bool abreProblemas()
    {
        auto *avisos = hijo<QToolButton>(&m_v.form2, "avisos");
        if (avisos && avisos->isVisible() && dado(2)) {
            anota(QStringLiteral("clicks avisos"));
            QTest::mouseClick(avisos, Qt::LeftButton);
            return enfrente("problemas", QStringLiteral("avisos"));
        }
        return abreVentana("accionProblemas", "problemas");
    }

    // Turns to a window of the menus that is open beside the main window.
    bool vuelveA()
    {
        QWidget *ventana = unoDe(ventanasAbiertas());
        if (!ventana)
            return false;
        anota(QStringLiteral("turns to %1").arg(ventana->objectName()));
        m_frente = ventana;
        ventana->raise();
        ventana->activateWindow();
        return true;
    }

    bool alPrincipal()
    {
        anota(QStringLiteral("turns to the main window"));
        m_frente = nullptr;
        m_v.form2.raise();
        m_v.form2.activateWindow();
        return true;
    }

    // The button of a window that says texto, mnemonic aside; nullptr if none.
    static QAbstractButton *botonQueDice(QWidget *ventana, QLatin1String texto)
    {
        for (QAbstractButton *b : alcanzables<QAbstractButton>(ventana)) {
            if (QString(b->text()).remove(u'&') == texto)
                return b;
        }
        return nullptr;
    }

    // Closes a window of the menus: its "Cerrar" button where it has one,
    // Escape, Ctrl+W where it is the active window, or its title bar's close
    // button. What it does not close with stays open.
    void cierraVentana(QWidget *ventana)
    {
        QAbstractButton *cerrar = botonQueDice(ventana, QLatin1String("Cerrar"));
        switch (dado(4)) {
        case 0:
            if (cerrar) {
                anota(QStringLiteral("clicks %1").arg(cerrar->objectName()));
                QTest::mouseClick(cerrar, Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 1:
            anota(QStringLiteral("presses Escape"));
            QTest::keyClick(ventana->focusWidget() ? ventana->focusWidget() : ventana, Qt::Key_Escape);
            break;
        case 2:
            if (QApplication::activeWindow() == ventana) {
                anota(QStringLiteral("presses Ctrl+W"));
                QTest::keyClick(ventana->focusWidget() ? ventana->focusWidget() : ventana, Qt::Key_W,
                                Qt::ControlModifier);
                break;
            }
            [[fallthrough]];
        default:
            anota(QStringLiteral("closes %1 from its title bar").arg(ventana->objectName()));
            ventana->close();
        }
    }

    // Closes a modal dialog: its "Cancelar" button, Escape, or its title
    // bar's close button.
    void cierraDialogo(QWidget *dialogo)
    {
        QAbstractButton *cancelar = botonQueDice(dialogo, QLatin1String("Cancelar"));
        switch (dado(3)) {
        case 0:
            if (cancelar) {
                anota(QStringLiteral("clicks %1").arg(cancelar->objectName()));
                QTest::mouseClick(cancelar, Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 1:
            anota(QStringLiteral("presses Escape"));
            QTest::keyClick(dialogo->focusWidget() ? dialogo->focusWidget() : dialogo, Qt::Key_Escape);
            break;
        default:
            anota(QStringLiteral("closes %1 from its title bar").arg(dialogo->objectName()));
            dialogo->close();
        }
    }

    // Replaces the text of a line edit with 0 to 12 characters of a title.
    bool escribeTitulo(QLineEdit *campo)
    {
        static const QString letras = QStringLiteral("Mercado de Añora «Feria» & <b> 1. ~x_*#ü  ");
        if (!campo)
            return false;
        QString texto;
        for (int n = dado(13); n > 0; --n)
            texto += letras[dado(int(letras.size()))];
        anota(QStringLiteral("types \"%1\" in %2").arg(texto, campo->objectName()));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        teclea(campo, texto);
        return true;
    }

    // The search window.

    void actuaBuscador(QWidget *ventana)
    {
        auto *consulta = hijo<QLineEdit>(ventana, "consulta");
        eligeEntre({{15, [&] { return escribeConsulta(consulta); }},
                    {10, [&] { return teclaConsulta(consulta); }},
                    {5, [&] { return clicLinea(ventana); }},
                    {6, [&] { return eligeResultado(ventana, false); }},
                    {2, [&] { return eligeResultado(ventana, true); }},
                    {5, [&] { return cierraVentana(ventana), true; }},
                    {5, [&] { return alPrincipal(); }}});
    }

    // Words a user looks for: a word of a line of the main window, or its
    // start, now and then without its accents or in capitals, or letters at
    // random; one or two of them.
    QString consultaAlAzar()
    {
        static const QRegularExpression palabra(QStringLiteral("\\w{2,}"),
                                                QRegularExpression::UseUnicodePropertiesOption);
        static const QString letras = QStringLiteral("aeiouáéíóúñü rstxz019.-/«");
        QList<CajaLineas *> cajas;
        for (CajaLineas *c : m_v.form2.findChildren<CajaLineas *>()) {
            if (c->count() > 0)
                cajas << c;
        }
        QStringList palabras;
        for (int n = dado(4) ? 1 : 2; n > 0; --n) {
            QString p;
            if (!cajas.isEmpty() && dado(5)) {
                const CajaLineas *caja = cajas[dado(int(cajas.size()))];
                QStringList enLinea;
                for (const QRegularExpressionMatch &m : palabra.globalMatch(caja->text(dado(caja->count()))))
                    enLinea << m.captured();
                if (!enLinea.isEmpty())
                    p = enLinea[dado(int(enLinea.size()))];
            }
            for (int k = p.isEmpty() ? 1 + dado(5) : 0; k > 0; --k)
                p += letras[dado(int(letras.size()))];
            switch (dado(6)) {
            case 0:
                p.truncate(1 + dado(int(p.size())));
                break;
            case 1: {
                QString sin;
                for (QChar c : p.normalized(QString::NormalizationForm_D)) {
                    if (!c.isMark())
                        sin += c;
                }
                p = sin;
                break;
            }
            case 2:
                p = p.toUpper();
                break;
            default:
                break;
            }
            palabras << p;
        }
        return palabras.join(u' ');
    }

    // A new query, or words added to the one typed.
    bool escribeConsulta(QLineEdit *consulta)
    {
        if (!consulta || !consulta->isVisible())
            return false;
        QString texto = consultaAlAzar();
        consulta->setFocus();
        if (dado(3)) {
            anota(QStringLiteral("types \"%1\" in consulta").arg(texto));
            QTest::keyClick(consulta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(consulta, Qt::Key_Delete);
        } else {
            texto.prepend(u' ');
            anota(QStringLiteral("adds \"%1\" to consulta").arg(texto));
            QTest::keyClick(consulta, Qt::Key_End);
        }
        teclea(consulta, texto);
        return true;
    }

    // A key in the query: the list's keys move in the results.
    bool teclaConsulta(QLineEdit *consulta)
    {
        static constexpr Qt::Key teclas[] = {Qt::Key_Down, Qt::Key_Up,        Qt::Key_PageDown, Qt::Key_PageUp,
                                             Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Home,     Qt::Key_End};
        if (!consulta || !consulta->isVisible())
            return false;
        consulta->setFocus();
        return tecla(QList<QLineEdit *>{consulta}, teclas);
    }

    // Enter on the current result, or a double click on one: the main window
    // then shows its line, selected, on its page.
    bool eligeResultado(QWidget *ventana, bool doble)
    {
        auto *lista = hijo<QAbstractItemView>(ventana, "resultados");
        auto *consulta = hijo<QLineEdit>(ventana, "consulta");
        if (!lista || !consulta)
            return false;
        auto *modelo = qobject_cast<ModeloResultados *>(lista->model());
        QModelIndex fila = lista->currentIndex();
        if (doble) {
            if (!modelo || modelo->rowCount() == 0)
                return false;
            fila = modelo->index(dado(modelo->rowCount()), 0);
            lista->doItemsLayout();
            lista->scrollTo(fila);
        }
        std::optional<ResultadoBusqueda> elegido;
        if (modelo && fila.isValid())
            elegido = modelo->resultado(fila.row());
        if (doble) {
            anota(QStringLiteral("double-clicks line %1 of resultados").arg(fila.row()));
            // QTest sends the second press of a double click with it.
            const QPoint punto = lista->visualRect(fila).center();
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
        } else {
            anota(QStringLiteral("presses Enter in consulta"));
            consulta->setFocus();
            QTest::keyClick(consulta, Qt::Key_Return);
        }
        if (elegido)
            compruebaEleccion(ventana, *elegido);
        return true;
    }

    void compruebaEleccion(QWidget *ventana, const ResultadoBusqueda &elegido)
    {
        const QString que = QStringLiteral("\"%1\" (%2, line %3)").arg(elegido.nombre, elegido.lugar).arg(elegido.fila);
        if (ventana->isVisible()) {
            falla(QStringLiteral("the search window stays open after choosing %1").arg(que));
            return;
        }
        auto *pestanas = hijo<QTabWidget>(&m_v.form2, "TabbedNotebook1");
        if (pestanas->tabText(pestanas->currentIndex()) != pestanaFamilia(elegido.familia))
            falla(QStringLiteral("choosing %1 shows the tab %2").arg(que, pestanas->tabText(pestanas->currentIndex())));
        for (const CajaLineas *caja : alcanzables<CajaLineas>(&m_v.form2)) {
            if (caja->currentRow() == elegido.fila
                && nombreResultado(elegido.familia, caja->text(elegido.fila)) == elegido.nombre)
                return;
        }
        falla(QStringLiteral("choosing %1 selects no such line in the main window").arg(que));
    }

    // The count says how many articles were found; every price shown is one.
    void compruebaBuscador(QWidget *ventana)
    {
        static const QRegularExpression precio(QStringLiteral("^-?[0-9]+\\.[0-9]{4} mo\\b"));
        auto *lista = hijo<QAbstractItemView>(ventana, "resultados");
        auto *modelo = lista ? qobject_cast<ModeloResultados *>(lista->model()) : nullptr;
        if (!modelo)
            return;
        if (modelo->rowCount() > 0 && !lista->currentIndex().isValid())
            falla(QStringLiteral("the search window shows %1 results, none current").arg(modelo->rowCount()));
        if (auto *cuenta = hijo<QLabel>(ventana, "cuenta"); cuenta && modelo->encontrados() > 0) {
            const QString cifras = QString(cuenta->text()).remove(QRegularExpression(QStringLiteral("[^0-9]")));
            if (cifras != QString::number(modelo->encontrados()))
                falla(QStringLiteral("the search window counts \"%1\" for %2 articles")
                          .arg(cuenta->text())
                          .arg(modelo->encontrados()));
        }
        for (int r = 0; r < qMin(modelo->rowCount(), 20); ++r) {
            const QString p = modelo->index(r).data(ModeloResultados::PrecioRol).toString();
            if (!p.isEmpty() && !precio.match(p).hasMatch())
                falla(QStringLiteral("result %1 costs \"%2\"").arg(r).arg(p));
        }
    }

    // The problems and the guide.

    // The text or list a window shows: a text box or a list where it has
    // one, else whatever it scrolls.
    static QAbstractScrollArea *vistaTexto(QWidget *ventana)
    {
        const QList<QAbstractScrollArea *> areas = alcanzables<QAbstractScrollArea>(ventana);
        for (QAbstractScrollArea *a : areas) {
            if (qobject_cast<QPlainTextEdit *>(a) || qobject_cast<QTextEdit *>(a)
                || qobject_cast<QAbstractItemView *>(a))
                return a;
        }
        return areas.value(0);
    }

    void actuaTexto(QWidget *ventana)
    {
        QList<std::pair<int, std::function<bool()>>> opciones = {{12, [&] { return teclaTexto(ventana); }},
                                                                 {4, [&] { return copia(ventana); }},
                                                                 {5, [&] { return cierraVentana(ventana), true; }},
                                                                 {6, [&] { return alPrincipal(); }}};
        // A click in the guide could follow a link out of the program.
        if (ventana->objectName() != QLatin1String("guia"))
            opciones.append({5, [&] { return clicTexto(ventana); }});
        eligeEntre(opciones);
    }

    // The shops' window: another shop, a filter, a stock, a row, a trade at
    // the selected row's price, the shop's price sheet.
    void actuaTiendas(QWidget *ventana)
    {
        static constexpr Qt::Key filas[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home};
        const auto vista = [ventana] { return hijo<QTableView>(ventana, "articulos"); };
        const auto comercia = [&](const char *boton) {
            const QModelIndexList elegidas = vista()->selectionModel()->selectedRows(3);
            auto *b = hijo<QPushButton>(ventana, boton);
            if (elegidas.isEmpty() || !b->isEnabled())
                return false;
            m_precioTrato = elegidas.first().data().toString();
            ++m_abiertos;
            return pulsa(b);
        };
        eligeEntre({{8, [&] { return combo(ventana); }},
                    {8, [&] { return escribe(hijo<QLineEdit>(ventana, "filtro")); }},
                    {8, [&] { return tecla(QList<QTableView *>{vista()}, filas); }},
                    {4, [&] { return pulsa(hijo<QPushButton>(ventana, "reponer")); }},
                    {3, [&] { return comercia("comprar"); }},
                    {3, [&] { return comercia("vender"); }},
                    {2, [&] { return ++m_abiertos, pulsa(hijo<QPushButton>(ventana, "hojaTienda")); }},
                    {5, [&] { return cierraVentana(ventana), true; }},
                    {6, [&] { return alPrincipal(); }}});
    }

    // A key that moves or selects in the text or the list.
    bool teclaTexto(QWidget *ventana)
    {
        static constexpr Qt::Key teclas[] = {Qt::Key_Down,  Qt::Key_Up,  Qt::Key_PageDown, Qt::Key_PageUp,
                                             Qt::Key_Home,  Qt::Key_End, Qt::Key_Down,     Qt::Key_PageDown,
                                             Qt::Key_Right, Qt::Key_Left};
        static constexpr Qt::KeyboardModifier mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                        Qt::ControlModifier};
        QAbstractScrollArea *vista = vistaTexto(ventana);
        if (!vista)
            return false;
        const Qt::Key k = teclas[dado(int(std::size(teclas)))];
        const Qt::KeyboardModifier m = mods[dado(int(std::size(mods)))];
        anota(QStringLiteral("presses key %1 with %2 in %3")
                  .arg(int(k), 0, 16)
                  .arg(int(m), 0, 16)
                  .arg(vista->objectName()));
        vista->setFocus();
        QTest::keyClick(vista, k, m);
        return true;
    }

    bool clicTexto(QWidget *ventana)
    {
        QAbstractScrollArea *vista = vistaTexto(ventana);
        if (!vista)
            return false;
        if (qobject_cast<QAbstractItemView *>(vista))
            return clicLinea(ventana);
        const QPoint punto(dado(vista->viewport()->width()), dado(vista->viewport()->height()));
        anota(QStringLiteral("clicks %1 at %2,%3").arg(vista->objectName()).arg(punto.x()).arg(punto.y()));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, dado(3) ? Qt::KeyboardModifiers() : Qt::ShiftModifier,
                          punto);
        return true;
    }

    // Ctrl+A, Ctrl+C: what is shown is copied.
    bool copia(QWidget *ventana)
    {
        QAbstractScrollArea *vista = vistaTexto(ventana);
        if (!vista)
            return false;
        anota(QStringLiteral("selects all and copies in %1").arg(vista->objectName()));
        QGuiApplication::clipboard()->clear();
        vista->setFocus();
        QTest::keyClick(vista, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(vista, Qt::Key_C, Qt::ControlModifier);
        const QString copiado = QGuiApplication::clipboard()->text();
        bool muestraAlgo = false;
        if (auto *plano = qobject_cast<QPlainTextEdit *>(vista)) {
            muestraAlgo = !plano->document()->isEmpty();
            if (copiado != plano->toPlainText())
                falla(QStringLiteral("%1 copies %2 characters of its %3")
                          .arg(vista->objectName())
                          .arg(copiado.size())
                          .arg(plano->toPlainText().size()));
        } else if (auto *rico = qobject_cast<QTextEdit *>(vista)) {
            muestraAlgo = !rico->document()->isEmpty();
        } else if (auto *lista = qobject_cast<QAbstractItemView *>(vista)) {
            muestraAlgo = lista->model() && lista->model()->rowCount() > 0;
        }
        if (muestraAlgo && copiado.isEmpty())
            falla(QStringLiteral("Ctrl+A, Ctrl+C in %1 copies nothing").arg(vista->objectName()));
        return true;
    }

    // The price sheet and its preview.

    bool abreHoja()
    {
        ++m_abiertos;
        return orden("accionHojaPrecios");
    }

    // "Vista previa…": its button, or Enter, as it is the default one.
    bool vistaPrevia(QWidget *dialogo)
    {
        auto *boton = hijo<QPushButton>(dialogo, "vistaPrevia");
        if (!boton || !boton->isEnabled())
            return false;
        if (dado(2))
            return pulsa(boton);
        anota(QStringLiteral("presses Enter"));
        QTest::keyClick(dialogo, Qt::Key_Return);
        return true;
    }

    // The preview is looked at, never printed: no button of its tool bar is
    // pressed, for one of them prints.
    bool teclaVista(QWidget *dialogo)
    {
        static constexpr Qt::Key teclas[] = {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down,
                                             Qt::Key_Up,       Qt::Key_Home,   Qt::Key_End};
        auto *vista = dialogo->findChild<QGraphicsView *>();
        if (!vista)
            return false;
        return tecla(QList<QGraphicsView *>{vista}, teclas);
    }

    // What the tool bar's zoom and orientation buttons do.
    bool cambiaVista(QWidget *dialogo)
    {
        auto *vista = dialogo->findChild<QPrintPreviewWidget *>();
        if (!vista)
            return false;
        switch (dado(6)) {
        case 0:
            anota(QStringLiteral("zooms in"));
            vista->zoomIn();
            break;
        case 1:
            anota(QStringLiteral("zooms out"));
            vista->zoomOut();
            break;
        case 2:
            anota(QStringLiteral("fits the page's width"));
            vista->fitToWidth();
            break;
        case 3:
            anota(QStringLiteral("fits the whole page"));
            vista->fitInView();
            break;
        case 4:
            anota(QStringLiteral("turns the page landscape"));
            vista->setLandscapeOrientation();
            break;
        default:
            anota(QStringLiteral("turns the page portrait"));
            vista->setPortraitOrientation();
        }
        return true;
    }

    // "Vista previa…" is offered while a family is chosen; the preview shows
    // a page at least.
    void compruebaHoja(QWidget *ventana)
    {
        if (ventana->objectName() == QLatin1String("hojaPrecios")) {
            bool alguna = false;
            for (int i = 0; auto *marca = hijo<QCheckBox>(ventana, qPrintable(QStringLiteral("familias_%1").arg(i)));
                 ++i)
                alguna = alguna || marca->isChecked();
            if (auto *boton = hijo<QPushButton>(ventana, "vistaPrevia"); boton && boton->isEnabled() != alguna)
                falla(QStringLiteral("\"Vista previa…\" is %1 with %2 family chosen")
                          .arg(boton->isEnabled() ? QStringLiteral("offered") : QStringLiteral("not offered"),
                               alguna ? QStringLiteral("a") : QStringLiteral("no")));
        } else if (ventana->objectName() == QLatin1String("vistaPreviaHoja")) {
            if (auto *vista = ventana->findChild<QPrintPreviewWidget *>(); vista && vista->pageCount() < 1)
                falla(QStringLiteral("the preview shows no page"));
        }
    }

    // The folder dialog.

    bool abreCarpeta()
    {
        m_aceptada.reset();
        ++m_abiertos;
        const int cargas = m_cargas;
        if (!orden("accionAbrirCarpeta"))
            return false;
        if (m_aceptada)
            compruebaApertura(*m_aceptada, cargas);
        return true;
    }

    // Types a folder: "Abrir" is offered for a folder that exists.
    bool tecleaCarpeta(QWidget *dialogo)
    {
        auto *ruta = hijo<QLineEdit>(dialogo, "ruta");
        if (!ruta || !ruta->isVisible())
            return false;
        QString texto = QDir::toNativeSeparators(m_carpetas[dado(int(m_carpetas.size()))]);
        if (!dado(4))
            texto += QDir::separator();
        if (!dado(5))
            texto += u' ';
        anota(QStringLiteral("types \"%1\" in ruta").arg(texto));
        ruta->setFocus();
        QTest::keyClick(ruta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ruta, Qt::Key_Delete);
        teclea(ruta, texto);
        const bool existe = QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(texto.trimmed()))).isDir();
        if (auto *abrir = hijo<QPushButton>(dialogo, "abrir"); abrir && abrir->isEnabled() != existe)
            falla(QStringLiteral("\"Abrir\" is %1 for \"%2\"")
                      .arg(abrir->isEnabled() ? QStringLiteral("offered") : QStringLiteral("not offered"), texto));
        return true;
    }

    // "Abrir" or Enter: the dialog closes on a folder that exists, and stays
    // open on one that does not.
    bool aceptaCarpeta(QWidget *dialogo)
    {
        auto *ruta = hijo<QLineEdit>(dialogo, "ruta");
        auto *abrir = hijo<QPushButton>(dialogo, "abrir");
        if (!ruta || !abrir)
            return false;
        const QString carpeta = QDir::cleanPath(QDir::fromNativeSeparators(ruta->text().trimmed()));
        const bool existe = QFileInfo(carpeta).isDir();
        if (dado(2)) {
            anota(QStringLiteral("presses Enter in ruta"));
            ruta->setFocus();
            QTest::keyClick(ruta, Qt::Key_Return);
        } else if (!pulsa(abrir)) {
            return false;
        }
        if (existe)
            m_aceptada = carpeta;
        else if (!dialogo->isVisible())
            falla(QStringLiteral("the folder dialog accepts the missing folder %1").arg(carpeta));
        return true;
    }

    // Another folder that is not opened says so and leaves the folder in use
    // as it was; the folder in use is read again or says why not.
    void compruebaApertura(const QString &carpeta, int cargasAntes)
    {
        const bool avisa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (QFileInfo(carpeta) == QFileInfo(m_enUso)) {
            if (m_cargas == cargasAntes && !avisa)
                falla(QStringLiteral("opening the folder in use neither reloads nor says why"));
            return;
        }
        if (m_cargas != cargasAntes)
            return; // a catalogue after all
        if (!avisa)
            falla(QStringLiteral("opening %1 says nothing").arg(carpeta));
        if (m_v.form2.carpeta() != m_enUso)
            falla(QStringLiteral("after %1 the folder in use is %2").arg(carpeta, m_v.form2.carpeta()));
    }

    // What a user would notice after an action.
    void comprueba()
    {
        QWidget *f2 = &m_v.form2;
        for (const char *campo : {"Edit1", "Edit4", "Edit2", "precioarma", "preciohierbas"}) {
            const QString t = hijo<QLineEdit>(f2, campo)->text();
            if (!t.isEmpty() && !esPrecio(t))
                falla(QStringLiteral("%1 shows \"%2\"").arg(QLatin1String(campo), t));
        }
        const QString magico = hijo<QLineEdit>(f2, "Preciomagicos")->text();
        if (!magico.isEmpty() && !precioEntero.match(magico).hasMatch())
            falla(QStringLiteral("Preciomagicos shows \"%1\"").arg(magico));

        for (QWidget *trato : {static_cast<QWidget *>(&m_v.Form3), static_cast<QWidget *>(&m_v.Form4)}) {
            if (trato->isVisible())
                compruebaTrato(trato);
        }
        for (QWidget *disenador : {static_cast<QWidget *>(&m_v.Form5), static_cast<QWidget *>(&m_v.Form6)}) {
            if (disenador->isVisible())
                compruebaDisenador(disenador);
        }
        if (auto *buscador = hijo<QWidget>(f2, "buscador"); buscador && buscador->isVisible())
            compruebaBuscador(buscador);
        if (QWidget *modal = QApplication::activeModalWidget())
            compruebaHoja(modal);
    }

    void compruebaTrato(QWidget *trato)
    {
        const QString precio = hijo<QLineEdit>(trato, "precioreal")->text();
        if (precio != m_precioTrato)
            falla(QStringLiteral("%1 trades at \"%2\", not \"%3\"").arg(trato->objectName(), precio, m_precioTrato));
        const QString total = hijo<QLineEdit>(trato, "Preciototal")->text();
        if (!total.isEmpty() && !esPrecio(total) && !m_mensajes.contains(total))
            falla(QStringLiteral("%1 ends in \"%2\"").arg(trato->objectName(), total));
    }

    // Two head lines (material and weight), then one line per added property,
    // dearest first; the final price is the base price times the multiplier
    // plus each property's price times its rank, within the rounding of the
    // figures shown.
    void compruebaDisenador(QWidget *disenador)
    {
        static const QRegularExpression precioLinea(QStringLiteral(" \\+(-?[0-9]+) mo\\.$"));
        const QString nombre = disenador->objectName();
        auto *lineas = hijo<QAbstractItemView>(disenador, "ListBox1");
        const int filas = int(lineasDe(lineas).size());
        if (filas != 2 + m_anadidas.value(disenador))
            falla(QStringLiteral("%1 shows %2 lines after %3 properties")
                      .arg(nombre)
                      .arg(filas)
                      .arg(m_anadidas.value(disenador)));
        const QString final = hijo<QLineEdit>(disenador, "preciofinal")->text();
        if (!esPrecio(final)) {
            falla(QStringLiteral("%1 ends in \"%2\"").arg(nombre, final));
            return;
        }
        const QString multiplicador = hijo<QLineEdit>(disenador, "multiplicador")->text();
        if (!multiplicador.startsWith(QLatin1String("x "))) {
            falla(QStringLiteral("%1 multiplies by \"%2\"").arg(nombre, multiplicador));
            return;
        }
        const long double base = m_precioBase.value(disenador);
        long double suma = base * multiplicador.sliced(2).toDouble();
        long double tolerancia = 0.005L * std::fabs(base) + 1e-4L;
        long double anterior = INFINITY;
        for (int r = 2; r < filas; ++r) {
            const QString linea = lineas->model()->data(lineas->model()->index(r, 0)).toString();
            const auto m = precioLinea.match(linea);
            if (!m.hasMatch()) {
                falla(QStringLiteral("%1 line %2 is \"%3\"").arg(nombre).arg(r).arg(linea));
                return;
            }
            const long double precio = m.captured(1).toDouble();
            if (precio > anterior)
                falla(QStringLiteral("%1 line %2 is dearer than the one above").arg(nombre).arg(r));
            anterior = precio;
            suma += precio * (r - 1);
            tolerancia += 0.5L * (r - 1);
        }
        const long double mostrado = numeroDePrecio(final);
        if (std::fabs(mostrado - suma) > tolerancia + 1e-9L * std::fabs(suma))
            falla(QStringLiteral("%1 ends in %2, the lines add up to %3")
                      .arg(nombre, final, QString::number(double(suma), 'f', 4)));
    }

    Ventanas &m_v;
    QRandomGenerator m_azar;
    const int m_acciones;
    const QString m_enUso;             // the folder in use
    const QStringList m_carpetas;      // typed in the folder dialog
    QPointer<QWidget> m_frente;        // the window of the menus acted in
    std::optional<QString> m_aceptada; // the folder the folder dialog was closed on
    int m_hechas = 0;
    int m_abiertos = 0; // clicks on buttons that open a dialog
    int m_dentro = 0;   // actions under way, each waiting for the dialog it opened
    int m_cargas = 0;   // catalogue loads seen
    QString m_precioTrato;
    QHash<QWidget *, int> m_anadidas;
    QHash<QWidget *, long double> m_precioBase;
    const QSet<QString> m_mensajes = mensajesDeTrato();
    QStringList m_registro;
    QMap<QString, int> m_cuenta; // actions by window and kind
    QSet<QString> m_visitadas;
    QSet<std::pair<QString, int>> m_paginas; // notebook pages brought up
    QString m_fallo;
    std::function<void()> m_fin;
};

// Which of the five windows and of the windows of the main window's menus a
// run did no action in.
inline QStringList sinVisitar(const QSet<QString> &visitadas)
{
    QStringList faltan;
    for (const char *ventana : {"form2", "Form3", "Form4", "Form5", "Form6", "buscador", "problemas", "guia", "tiendas",
                                "hojaPrecios", "vistaPreviaHoja", "abrirCarpeta"}) {
        if (!visitadas.contains(QLatin1String(ventana)))
            faltan << QLatin1String(ventana);
    }
    return faltan;
}

} // namespace mono
