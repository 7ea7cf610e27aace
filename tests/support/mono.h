#pragma once

// The monkey: a seeded pseudo-random sequence of user actions through the
// program's five windows (tab clicks, list clicks and arrow keys, radio, combo
// and check box choices, typed rolls and property values, opening and closing
// every dialog and designer), each followed by the checks a user would make of
// what is shown. Shared by the monkey test and the no-writes driver, through the tests' support library.

#include "cajalineas.h"
#include "cuaderno.h"
#include "regateo.h"
#include "textos.h"
#include "ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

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

// What a user sees of a window's state: every selection and every text.
inline QStringList estado(QWidget *ventana)
{
    QStringList e;
    for (QLineEdit *w : ventana->findChildren<QLineEdit *>())
        e << w->objectName() + QLatin1Char('=') + w->text();
    for (QAbstractItemView *w : ventana->findChildren<QAbstractItemView *>()) {
        if (w->window() != ventana)
            continue;
        e << w->objectName() + QLatin1Char('@') + QString::number(filaActual(w)) + QLatin1Char(':')
                 + lineasDe(w).join(QLatin1Char('\n'));
    }
    for (QAbstractButton *w : ventana->findChildren<QAbstractButton *>()) {
        if (w->isCheckable())
            e << w->objectName() + QLatin1Char('=') + QString::number(w->isChecked());
    }
    for (QComboBox *w : ventana->findChildren<QComboBox *>())
        e << w->objectName() + QLatin1Char('=') + QString::number(w->currentIndex());
    for (QTabWidget *w : ventana->findChildren<QTabWidget *>())
        e << w->objectName() + QLatin1Char('=') + QString::number(w->currentIndex());
    for (CuadernoMultifila *w : ventana->findChildren<CuadernoMultifila *>())
        e << w->objectName() + QLatin1Char('=') + QString::number(w->currentIndex());
    return e;
}

class Mono : public QObject
{
public:
    Mono(Ventanas &ventanas, quint64 semilla, int acciones) : m_v(ventanas), m_azar(semilla), m_acciones(acciones)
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

    QWidget *arriba() const
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        return &m_v.form2;
    }

    int dialogosAbiertos() const
    {
        int n = 0;
        for (const QWidget *d : std::initializer_list<const QWidget *>{&m_v.Form3, &m_v.Form4, &m_v.Form5, &m_v.Form6})
            n += d->isVisible();
        return n;
    }

    // One action on the window in front. An action that opens a dialog runs
    // the following ones inside that dialog's loop and returns when the
    // dialog is closed again.
    void paso()
    {
        QWidget *ventana = arriba();
        if (m_hechas >= m_acciones || !m_fallo.isEmpty()) {
            if (ventana == &m_v.form2) {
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
                        {8, [&] { return abrePrincipal(); }}});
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
        const char *boton = ventana == &m_v.Form5 || ventana == &m_v.Form6 ? "Button1" : "Exit";
        if (dado(3)) {
            anota(QStringLiteral("clicks %1").arg(QLatin1String(boton)));
            QTest::mouseClick(hijo<QPushButton>(ventana, boton), Qt::LeftButton);
        } else {
            anota(QStringLiteral("presses Escape"));
            QTest::keyClick(ventana, Qt::Key_Escape);
        }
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

// Which of the five windows a run did no action in.
inline QStringList sinVisitar(const QSet<QString> &visitadas)
{
    QStringList faltan;
    for (const char *ventana : {"form2", "Form3", "Form4", "Form5", "Form6"}) {
        if (!visitadas.contains(QLatin1String(ventana)))
            faltan << QLatin1String(ventana);
    }
    return faltan;
}

} // namespace mono
