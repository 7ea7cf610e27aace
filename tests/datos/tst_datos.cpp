// The installed data against their one source: the release notes of the
// AppStream metainfo against NEWS.md, and the newest release of both against
// the version and date the build makes.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

class TestDatos : public QObject
{
    Q_OBJECT

private slots:
    void notasDeVersion();
};

namespace {

struct Nota
{
    QString version;
    QString fecha;
    QString texto; // the English note, blanks folded
};

QString leeFichero(const QString &ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(ruta));
    return QString::fromUtf8(fichero.readAll());
}

// "## 0.1 (2026-12-24)", a blank line, then the note up to the next blank line.
QList<Nota> notasDeNews(const QString &texto)
{
    static const QRegularExpression version(QStringLiteral("^## (\\S+) \\((\\d{4}-\\d{2}-\\d{2})\\)\\n\\n((?:.+\\n)+)"),
                                            QRegularExpression::MultilineOption);
    QList<Nota> notas;
    for (const QRegularExpressionMatch &m : version.globalMatch(texto))
        notas.append({m.captured(1), m.captured(2), m.captured(3).simplified()});
    return notas;
}

// Each <release>, with the first English paragraph of its description.
QList<Nota> notasDeMetainfo(const QString &texto)
{
    QList<Nota> notas;
    QXmlStreamReader xml(texto);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"release") {
            notas.append({xml.attributes().value(QLatin1StringView("version")).toString(),
                          xml.attributes().value(QLatin1StringView("date")).toString(),
                          {}});
        } else if (xml.name() == u"p" && !notas.isEmpty() && notas.last().texto.isEmpty()
                   && xml.attributes().value(QLatin1StringView("xml:lang")) == u"en") {
            notas.last().texto = xml.readElementText().simplified();
        }
    }
    if (xml.hasError())
        qFatal("metainfo: %s", qPrintable(xml.errorString()));
    return notas;
}

} // namespace

void TestDatos::notasDeVersion()
{
    const QList<Nota> news = notasDeNews(leeFichero(QStringLiteral(FERIVO_NEWS)));
    const QList<Nota> metainfo = notasDeMetainfo(leeFichero(QStringLiteral(FERIVO_METAINFO)));
    QVERIFY(!news.isEmpty());
    QCOMPARE(news.first().version, QStringLiteral(FERIVO_VERSION));
    QCOMPARE(news.first().fecha, QStringLiteral(FERIVO_RELEASE_DATE));
    QCOMPARE(metainfo.size(), news.size());
    for (qsizetype i = 0; i < news.size(); ++i) {
        QCOMPARE(metainfo[i].version, news[i].version);
        QCOMPARE(metainfo[i].fecha, news[i].fecha);
        QCOMPARE(metainfo[i].texto, news[i].texto);
    }
}

QTEST_GUILESS_MAIN(TestDatos)
#include "tst_datos.moc"
