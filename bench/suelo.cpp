// The floor that the program's start-up is measured against: a bare Qt Widgets
// window of the main window's size that paints one line in each face the
// first screen uses. Whatever the program needs beyond this is its own.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Suelo : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        struct Cara
        {
            const char *familia;
            int pixeles;
            bool negrita;
        };
        static constexpr Cara caras[] = {
            {"Liberation Sans", 13, false}, {"Liberation Sans", 12, false}, {"Liberation Sans", 12, true},
            {"Liberation Mono", 11, false}, {"Liberation Serif", 9, false},
        };
        QPainter painter(this);
        int y = 20;
        for (const Cara &cara : caras) {
            QFont font(QString::fromLatin1(cara.familia));
            font.setPixelSize(cara.pixeles);
            font.setBold(cara.negrita);
            painter.setFont(font);
            painter.drawText(10, y, QStringLiteral("Visualización de articulos: 12.5000 mo"));
            y += 20;
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Suelo ventana;
    ventana.setFixedSize(578, 366);
    ventana.show();
    return app.exec();
}
