#include <QTest>
class TestCargadores : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestCargadores)
#include "tst_cargadores.moc"
