#pragma once

// Building blocks of the product register's pages: a label and a control per
// cell of a grid layout, each control named as the screen names it.
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

struct TMontaPagina {
    QWidget* pagina;
    QGridLayout* grade;
    int linha = 0;
    int coluna = 0;

    explicit TMontaPagina(QWidget* p) : pagina(p), grade(new QGridLayout(p)) {}

    void NovaLinha()
    {
        ++linha;
        coluna = 0;
    }
    template <class T>
    T* Poe(T* w, const QString& rotulo, const char* nome)
    {
        w->setObjectName(QString::fromLatin1(nome));
        if (!rotulo.isEmpty()) {
            auto* l = new QLabel(rotulo, pagina);
            l->setObjectName(QStringLiteral("Lb") + QString::fromLatin1(nome));
            l->setBuddy(w);
            grade->addWidget(l, linha, coluna++);
        }
        grade->addWidget(w, linha, coluna++);
        return w;
    }
    QLineEdit* Texto(const QString& rotulo, const char* nome, int tamanho, bool maiusculas = true)
    {
        auto* e = new QLineEdit(pagina);
        e->setMaxLength(tamanho);
        if (maiusculas)
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                if (t != t.toUpper()) {
                    const int p = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(p);
                }
            });
        return Poe(e, rotulo, nome);
    }
    QLineEdit* SoLeitura(const char* nome)
    {
        auto* e = new QLineEdit(pagina);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("tag", 99);
        return Poe(e, QString(), nome);
    }
    TEditNumerico* Numero(const QString& rotulo, const char* nome, int decimais = 2)
    {
        return Poe(new TEditNumerico(pagina, decimais), rotulo, nome);
    }
    TEditData* Data(const QString& rotulo, const char* nome) { return Poe(new TEditData(pagina), rotulo, nome); }
    QCheckBox* Marca(const QString& texto, const char* nome)
    {
        return Poe(new QCheckBox(texto, pagina), QString(), nome);
    }
    QPushButton* Botao(const QString& texto, const char* nome)
    {
        auto* b = new QPushButton(texto, pagina);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return Poe(b, QString(), nome);
    }
};
