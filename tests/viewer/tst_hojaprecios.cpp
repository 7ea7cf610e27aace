// The price sheet from the main window: Ctrl+P opens its dialog with the
// place of the tab shown, every family and the locale's paper, and the
// dialog's "Vista previa…" shows the sheet in a print preview. And the
// headings that the sheet writes over each list are the window's own.
#include "../hoja/muestra.h"
#include "aspecto.h"
#include "cajalineas.h"
#include "columnas.h"
#include "ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TestHojaPrecios : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headingsAreTheWindows();
    void ctrlPOpensTheDialog_data();
    void ctrlPOpensTheDialog();
    void previewShowsTheSheet();

private:
    void arranca();
    // Presses Ctrl+P on the main window and runs enDialogo on each modal
    // window that shows up, which must close it.
    void ctrlP(const std::function<void(QWidget &)> &enModal);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ventanas> m_ventanas;
    QString m_cwd;
};

void TestHojaPrecios::init()
{
    m_cwd = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestHojaPrecios::cleanup()
{
    m_ventanas.reset();
    QDir::setCurrent(m_cwd);
    m_dir.reset();
    QLocale::setDefault(QLocale::system());
}

void TestHojaPrecios::arranca()
{
    QVERIFY(muestra::escribe(m_dir->path()));
    QDir::setCurrent(m_dir->path());
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_ventanas->form2));
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

void TestHojaPrecios::ctrlP(const std::function<void(QWidget &)> &enModal)
{
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (modal->isVisible())
                enModal(*modal);
        }
    });
    poll.start();
    QTest::keyClick(&m_ventanas->form2, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestHojaPrecios::headingsAreTheWindows()
{
    Tform2 ventana;
    const QStringList armas = {QStringLiteral("lista_filo"),        QStringLiteral("lista_contundentes"),
                               QStringLiteral("lista_2manos"),      QStringLiteral("lista_proyectiles"),
                               QStringLiteral("lista_arrojadizas"), QStringLiteral("lista_asta")};
    const QList<CajaLineas *> cajas = ventana.findChildren<CajaLineas *>();
    QCOMPARE(cajas.size(), 30);
    for (const CajaLineas *caja : cajas) {
        const QString nombre = caja->objectName();
        const Familia familia = nombre == QStringLiteral("ListBox1")   ? Familia::transportes
                                : nombre == QStringLiteral("ListBox2") ? Familia::accesorios
                                : nombre == QStringLiteral("ListBox3") ? Familia::armaduras
                                : armas.contains(nombre)               ? Familia::armas
                                                                       : Familia::plantas;
        // The labels over the box, left to right.
        QList<const QLabel *> etiquetas;
        for (const QLabel *l : caja->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect g = l->geometry();
            if (g.bottom() < caja->y() && g.left() < caja->geometry().right() && g.right() > caja->x())
                etiquetas.append(l);
        }
        std::sort(etiquetas.begin(), etiquetas.end(), [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
        const std::span<const EncabezadoColumna> encabezados = encabezadosFamilia(familia);
        QCOMPARE(etiquetas.size(), qsizetype(encabezados.size()));
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            QCOMPARE(etiquetas[i]->text(), encabezados[i].texto.toString());
            if (columnasPorPosicion(familia))
                QCOMPARE(etiquetas[i]->x() - etiquetas[0]->x(), encabezados[i].columna * anchoCeldaCatalogo);
        }
    }
}

void TestHojaPrecios::ctrlPOpensTheDialog_data()
{
    QTest::addColumn<QString>("pestana");
    QTest::addColumn<QString>("radio"); // clicked on the tab before Ctrl+P
    QTest::addColumn<int>("lugar");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("papel");
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("accessories, village")
        << QStringLiteral("Accesorios") << QStringLiteral("RadioGroup2_1") << 1 << es << 0;
    QTest::newRow("accessories as at start") << QStringLiteral("Accesorios") << QString() << 2 << es << 0;
    QTest::newRow("transports, farm, in the US")
        << QStringLiteral("Transportes") << QStringLiteral("RadioGroup1_0") << 0 << us << 1;
    QTest::newRow("armour, village") << QStringLiteral("Armaduras") << QStringLiteral("RadioGroup3_1") << 1 << es << 0;
    QTest::newRow("weapons: no place, the city") << QStringLiteral("Armas") << QString() << 2 << es << 0;
    QTest::newRow("magic items: the city") << QStringLiteral("Objetos mágicos") << QString() << 2 << us << 1;
}

void TestHojaPrecios::ctrlPOpensTheDialog()
{
    QFETCH(QString, pestana);
    QFETCH(QString, radio);
    QFETCH(int, lugar);
    QFETCH(QLocale, locale);
    QFETCH(int, papel);
    QLocale::setDefault(locale);
    arranca();
    auto *notebook = m_ventanas->form2.findChild<QTabWidget *>(QStringLiteral("TabbedNotebook1"));
    for (int i = 0; i < notebook->count(); ++i) {
        if (notebook->tabText(i) == pestana)
            QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(i).center());
    }
    QCOMPARE(notebook->tabText(notebook->currentIndex()), pestana);
    if (!radio.isEmpty()) {
        auto *boton = m_ventanas->form2.findChild<QRadioButton *>(radio);
        QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
        QVERIFY(boton->isChecked());
    }

    QString visto;
    ctrlP([&](QWidget &modal) {
        visto = modal.objectName();
        for (int i = 0; i < 4; ++i) {
            auto *b = modal.findChild<QRadioButton *>(QStringLiteral("lugar_%1").arg(i));
            QVERIFY(b && b->isVisible());
            QCOMPARE(b->isChecked(), i == lugar);
        }
        QCOMPARE(modal.findChild<QRadioButton *>(QStringLiteral("lugar_3"))->text(), QStringLiteral("&Los tres"));
        const QStringList familias = {QStringLiteral("Accesorios"), QStringLiteral("Armas"),
                                      QStringLiteral("Armaduras"), QStringLiteral("Hierbas"),
                                      QStringLiteral("Transportes")};
        for (int i = 0; i < familias.size(); ++i) {
            auto *marca = modal.findChild<QCheckBox *>(QStringLiteral("familias_%1").arg(i));
            QVERIFY(marca && marca->isChecked());
            QCOMPARE(marca->text(), familias[i]);
        }
        QVERIFY(modal.findChild<QRadioButton *>(QStringLiteral("papel_%1").arg(papel))->isChecked());
        QTest::mouseClick(modal.findChild<QPushButton *>(QStringLiteral("cancelar")), Qt::LeftButton);
    });
    QCOMPARE(visto, QStringLiteral("hojaPrecios"));
}

void TestHojaPrecios::previewShowsTheSheet()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    arranca();
    const QStringList antes = QDir(m_dir->path()).entryList(QDir::Files);
    QStringList vistos;
    int paginas = 0;
    QSizeF papel;
    ctrlP([&](QWidget &modal) {
        if (vistos.contains(modal.objectName()))
            return;
        vistos << modal.objectName();
        if (modal.objectName() == QStringLiteral("hojaPrecios")) {
            auto *vista = modal.findChild<QPushButton *>(QStringLiteral("vistaPrevia"));
            // Without a family there is no sheet to show.
            for (int i = 0; i < 5; ++i)
                QTest::mouseClick(modal.findChild<QCheckBox *>(QStringLiteral("familias_%1").arg(i)), Qt::LeftButton);
            QVERIFY(!vista->isEnabled());
            QTest::mouseClick(modal.findChild<QCheckBox *>(QStringLiteral("familias_3")), Qt::LeftButton);
            QVERIFY(vista->isEnabled());
            QTest::mouseClick(modal.findChild<QRadioButton *>(QStringLiteral("papel_1")), Qt::LeftButton);
            QTest::mouseClick(vista, Qt::LeftButton);
            return;
        }
        // The preview: close it from here, so that it does not block.
        auto *widget = modal.findChild<QPrintPreviewWidget *>();
        QVERIFY(widget);
        widget->updatePreview();
        paginas = widget->pageCount();
        papel = static_cast<QPrintPreviewDialog &>(modal).printer()->pageLayout().pageSize().size(QPageSize::Point);
        modal.close();
    });
    QCOMPARE(vistos, (QStringList{QStringLiteral("hojaPrecios"), QStringLiteral("vistaPreviaHoja")}));
    QCOMPARE(paginas, 1);
    QCOMPARE(papel, QSizeF(612, 792));
    // The window writes nothing of its own.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), antes);
}

QTEST_MAIN(TestHojaPrecios)
#include "tst_hojaprecios.moc"
