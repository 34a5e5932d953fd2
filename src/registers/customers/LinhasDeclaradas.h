#pragma once

// Pages of the customer register laid out in labelled rows (a label in the
// grid's first column, the row's controls side by side in the second),
// declared as data: each item makes one control, names it and keeps it in
// the form's member, in the table's order (the order Tab visits them).
//
//   using I = linhascli::TItemLinha<TFCadClie>;
//   const I itens[] = {
//       I::Linha("Código"), I::Edit("CodCliente", 8, &TFCadClie::CodCliente),
//       I::Caixa("CliBloqueado", "Bloqueado", &TFCadClie::CliBloqueado),
//   };
//   l = linhascli::TDeclaraLinhas<TFCadClie>(this, DadInic, grade).Declara(itens, l);

#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmCadastroBasico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <span>
#include <variant>

namespace linhascli {

// Upper-case input, as every text field of the register but e-mail and site.
class TEditMaiusculo : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A text edit (upper case unless told), named, of a size (0: no limit).
QLineEdit* Edit(QWidget* pai, const char* nome, int tamanho, bool maiusculas = true);
// A code/description pair: the code edit named `codigo`, the list `lista`
// (chosen with the mouse; Enter goes from code to code).
TCodigoDescricao* Par(QWidget* pai, const char* codigo, const char* lista, int tamanho);
// The "..." button beside a field, out of the Tab order.
QToolButton* Botao(QWidget* pai, const char* nome, const QString& dica);

template <class F>
struct TItemLinha {
    enum class TTipo { Linha, Edit, Rotulo, Caixa, Data, Numero, Par, Botao, Lista, Acao, Radio };
    using TMembro = std::variant<std::monostate, QLineEdit* F::*, QLabel* F::*, QCheckBox* F::*, TEditData* F::*,
                                 TEditNumerico* F::*, TCodigoDescricao* F::*, QToolButton* F::*, QComboBox* F::*,
                                 QPushButton* F::*, QRadioButton* F::*>;
    TTipo tipo;
    const char* nome = nullptr;  // object name (a pair: its code's)
    const char* texto = nullptr; // label, caption, tip; a list's items separated by "|" (UTF-8)
    int tamanho = 0;             // characters; a number's decimals
    TMembro membro;
    const char* extra = nullptr; // an edit's input mask; a pair's list name; the form a button opens
    int digitos = 0;             // a pair's code digits; a number's characters
    QLineEdit* F::*codigo = nullptr; // a pair's code edit
    QComboBox* F::*lista = nullptr;  // a pair's list
    bool maiusculas = true;      // an edit
    bool oculto = false;         // a label shown only when the form says so
    bool soLeitura = false;      // an edit that shows, out of the Tab order
    bool estica = false;         // takes the row's spare width

    // A new row and its label (named when the form keeps it).
    static TItemLinha Linha(const char* rotulo, const char* nome = nullptr, QLabel* F::*m = nullptr)
    {
        TItemLinha i{TTipo::Linha, nome, rotulo, 0, TMembro()};
        if (m)
            i.membro = m;
        return i;
    }
    static TItemLinha Edit(const char* nome, int tamanho, QLineEdit* F::*m, const char* mascara = nullptr)
    {
        TItemLinha i{TTipo::Edit, nome, nullptr, tamanho, m, mascara};
        return i;
    }
    // An edit that keeps the case typed.
    static TItemLinha Texto(const char* nome, int tamanho, QLineEdit* F::*m)
    {
        TItemLinha i = Edit(nome, tamanho, m);
        i.maiusculas = false;
        return i;
    }
    static TItemLinha SoLeitura(const char* nome, int tamanho, QLineEdit* F::*m)
    {
        TItemLinha i = Edit(nome, tamanho, m);
        i.soLeitura = true;
        i.estica = true;
        return i;
    }
    static TItemLinha Rotulo(const char* texto) { return TItemLinha{TTipo::Rotulo, nullptr, texto, 0, TMembro()}; }
    static TItemLinha Oculto(const char* nome, QLabel* F::*m)
    {
        TItemLinha i{TTipo::Rotulo, nome, nullptr, 0, m};
        i.oculto = true;
        return i;
    }
    static TItemLinha Caixa(const char* nome, const char* texto, QCheckBox* F::*m)
    {
        return TItemLinha{TTipo::Caixa, nome, texto, 0, m};
    }
    static TItemLinha Data(const char* nome, TEditData* F::*m) { return TItemLinha{TTipo::Data, nome, nullptr, 0, m}; }
    static TItemLinha Numero(const char* nome, int decimais, TEditNumerico* F::*m, int caracteres = 0)
    {
        TItemLinha i{TTipo::Numero, nome, nullptr, decimais, m};
        i.digitos = caracteres;
        return i;
    }
    static TItemLinha Par(const char* codigo, const char* lista, int tamanho, int digitos, TCodigoDescricao* F::*m,
                          QLineEdit* F::*c, QComboBox* F::*l = nullptr)
    {
        TItemLinha i{TTipo::Par, codigo, nullptr, tamanho, m, lista, digitos, c, l};
        return i;
    }
    // A "..." button opening a form, or one the form connects itself.
    static TItemLinha Botao(const char* nome, const char* dica, const char* abre, QToolButton* F::*m = nullptr)
    {
        TItemLinha i{TTipo::Botao, nome, dica, 0, TMembro(), abre};
        if (m)
            i.membro = m;
        return i;
    }
    // A push button with its caption (and tip), not the default one.
    static TItemLinha Acao(const char* nome, const char* texto, QPushButton* F::*m, const char* dica = nullptr)
    {
        return TItemLinha{TTipo::Acao, nome, texto, 0, m, dica};
    }
    // A radio button; the form groups it.
    static TItemLinha Radio(const char* nome, const char* texto) { return TItemLinha{TTipo::Radio, nome, texto, 0, TMembro()}; }
    // A list of fixed items beside a code, chosen with the mouse.
    static TItemLinha Lista(const char* nome, const char* itens, QComboBox* F::*m)
    {
        return TItemLinha{TTipo::Lista, nome, itens, 0, m};
    }
};

template <class F>
class TDeclaraLinhas
{
public:
    TDeclaraLinhas(F* dono, QWidget* pagina, QGridLayout* grade) : m_dono(dono), m_pagina(pagina), m_grade(grade) {}

    // Makes the items' rows from `linha` down; answers the row after the last.
    int Declara(std::span<const TItemLinha<F>> itens, int linha)
    {
        QHBoxLayout* h = nullptr;
        bool esticada = false;
        auto fecha = [&] {
            if (!h)
                return;
            if (!esticada)
                h->addStretch(1);
            m_grade->addLayout(h, linha++, 1);
            h = nullptr;
        };
        for (const TItemLinha<F>& i : itens) {
            if (i.tipo == TItemLinha<F>::TTipo::Linha) {
                fecha();
                auto* r = new QLabel(QString::fromUtf8(i.texto), i.nome ? m_pagina : nullptr);
                if (i.nome)
                    r->setObjectName(QString::fromLatin1(i.nome));
                Guarda(i.membro, r);
                m_grade->addWidget(r, linha, 0);
                h = new QHBoxLayout;
                esticada = false;
                continue;
            }
            QWidget* w = Cria(i);
            h->addWidget(w, i.estica ? 1 : 0);
            esticada = esticada || i.estica;
        }
        fecha();
        return linha;
    }

private:
    template <class T>
    void Guarda(const typename TItemLinha<F>::TMembro& membro, T* w)
    {
        if (auto* m = std::get_if<T* F::*>(&membro))
            m_dono->**m = w;
    }

    QWidget* Cria(const TItemLinha<F>& i)
    {
        using I = TItemLinha<F>;
        const QString nome = QString::fromLatin1(i.nome ? i.nome : "");
        switch (i.tipo) {
        case I::TTipo::Edit: {
            QLineEdit* e = linhascli::Edit(m_pagina, i.nome, i.tamanho, i.maiusculas);
            if (i.extra)
                e->setInputMask(QString::fromLatin1(i.extra));
            if (i.soLeitura) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                e->setProperty(TFrmCadastroBasico::PropriedadeTag, 99);
            }
            Guarda(i.membro, e);
            return e;
        }
        case I::TTipo::Rotulo: {
            auto* r = new QLabel(QString::fromUtf8(i.texto ? i.texto : ""), i.nome ? m_pagina : nullptr);
            if (i.nome)
                r->setObjectName(nome);
            if (i.oculto)
                r->hide();
            Guarda(i.membro, r);
            return r;
        }
        case I::TTipo::Caixa: {
            auto* c = new QCheckBox(QString::fromUtf8(i.texto), m_pagina);
            c->setObjectName(nome);
            Guarda(i.membro, c);
            return c;
        }
        case I::TTipo::Data: {
            auto* d = new TEditData(m_pagina);
            d->setObjectName(nome);
            Guarda(i.membro, d);
            return d;
        }
        case I::TTipo::Numero: {
            auto* n = new TEditNumerico(m_pagina, i.tamanho);
            n->setObjectName(nome);
            if (i.digitos > 0)
                n->setMaxLength(i.digitos);
            Guarda(i.membro, n);
            return n;
        }
        case I::TTipo::Par: {
            TCodigoDescricao* p = linhascli::Par(m_pagina, i.nome, i.extra, i.tamanho);
            if (i.digitos > 0)
                p->DigitosCodigo = i.digitos;
            Guarda(i.membro, p);
            if (i.codigo)
                m_dono->*i.codigo = p->Codigo();
            if (i.lista)
                m_dono->*i.lista = p->Lista();
            return p;
        }
        case I::TTipo::Botao: {
            QToolButton* b = linhascli::Botao(m_pagina, i.nome, QString::fromUtf8(i.texto));
            if (i.extra) {
                const QString classe = QString::fromLatin1(i.extra);
                QObject::connect(b, &QToolButton::clicked, m_dono, [classe] { AbreTela(classe); });
            }
            Guarda(i.membro, b);
            return b;
        }
        case I::TTipo::Lista: {
            auto* l = new QComboBox(m_pagina);
            l->setObjectName(nome);
            l->addItems(QString::fromUtf8(i.texto).split(QLatin1Char('|')));
            l->setFocusPolicy(Qt::ClickFocus);
            Guarda(i.membro, l);
            return l;
        }
        case I::TTipo::Acao: {
            auto* b = new QPushButton(QString::fromUtf8(i.texto), m_pagina);
            b->setObjectName(nome);
            if (i.extra)
                b->setToolTip(QString::fromUtf8(i.extra));
            b->setAutoDefault(false);
            Guarda(i.membro, b);
            return b;
        }
        case I::TTipo::Radio: {
            auto* r = new QRadioButton(QString::fromUtf8(i.texto), m_pagina);
            r->setObjectName(nome);
            Guarda(i.membro, r);
            return r;
        }
        default:
            return nullptr;
        }
    }

    F* m_dono;
    QWidget* m_pagina;
    QGridLayout* m_grade;
};

} // namespace linhascli
