#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The text of many lines in one buffer, in Latin-1 while every character fits
// it (one byte a character, as the catalogue files mostly are), in UTF-16 once
// one does not. Copies share the buffer until one of them changes, so a
// catalogue's lines and the list boxes that show them can hold one buffer.
class TextoCompacto
{
public:
    qsizetype size() const { return m_enLatin1 ? m_latin1.size() : m_utf16.size(); }
    bool enLatin1() const { return m_enLatin1; }

    void append(QStringView texto);
    void reserve(qsizetype size);
    void squeeze();
    void clear();

    // The characters from inicio up to fin.
    QString sliced(qsizetype inicio, qsizetype fin) const;
    // The whole text in UTF-16: the buffer itself once it is in UTF-16.
    QString utf16() const { return m_enLatin1 ? QString::fromLatin1(m_latin1) : m_utf16; }

private:
    QByteArray m_latin1;
    QString m_utf16;
    bool m_enLatin1 = true;
};
