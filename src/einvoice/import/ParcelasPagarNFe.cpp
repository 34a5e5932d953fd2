#include "einvoice/import/ParcelasPagarNFe.h"

#include "core/GravadorRegistro.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"
#include "einvoice/import/RegrasParcelasPagarNFe.h"
#include "core/Mensagens.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QLocale kBrParcelasPagarNFe(QLocale::Portuguese, QLocale::Brazil);

QString Dois(int k) { return QString::number(k + 1).rightJustified(2, QLatin1Char('0')); }

QString Ordinal(int k) { return QString::number(k + 1) + QStringLiteral("ª"); }

} // namespace

TFParcelasPagarNFe::TFParcelasPagarNFe(TListaParcelasNFe& lista, const QString& dataReferencia, double totalNf,
                                       TConexao* conexao, QWidget* pai)
    : QDialog(pai), m_lista(lista), m_referencia(dataReferencia), m_totalNf(totalNf)
{
    setObjectName(QStringLiteral("FParcelasPagarNFe"));
    setWindowTitle(QStringLiteral("Contas a Pagar da NF"));
    m_datasIguais = TConsultasProdutosImportadosNFe(conexao).FParcelasDatasIguais();
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Entre com o valor e os vencimentos das parcelas"), this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Parcela"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Docto.Fornecedor"), this), 0, 3);
    for (int k = 0; k < 12; ++k) {
        g->addWidget(new QLabel(QStringLiteral("Parcela ") + Dois(k), this), k + 1, 0);
        VencParc[k] = new QLineEdit(this);
        VencParc[k]->setObjectName(QStringLiteral("VencParc") + Dois(k));
        VencParc[k]->setInputMask(QStringLiteral("99/99/9999;_"));
        VlrParc[k] = new QLineEdit(this);
        VlrParc[k]->setObjectName(QStringLiteral("VlrParc") + Dois(k));
        VlrParc[k]->setAlignment(Qt::AlignRight);
        DoctoFornec[k] = new QLineEdit(this);
        DoctoFornec[k]->setObjectName(QStringLiteral("DoctoFornec") + Dois(k));
        DoctoFornec[k]->setMaxLength(20);
        for (QLineEdit* e : {VencParc[k], VlrParc[k], DoctoFornec[k]})
            e->installEventFilter(this);
        connect(VlrParc[k], &QLineEdit::textChanged, this, &TFParcelasPagarNFe::AtualizaTotal);
        connect(DoctoFornec[k], &QLineEdit::textEdited, this,
                [e = DoctoFornec[k]](const QString& t) { e->setText(t.toUpper()); });
        g->addWidget(VencParc[k], k + 1, 1);
        g->addWidget(VlrParc[k], k + 1, 2);
        g->addWidget(DoctoFornec[k], k + 1, 3);
    }
    TotalParcelas = new QLineEdit(this);
    TotalParcelas->setObjectName(QStringLiteral("TotalParcelas"));
    TotalParcelas->setReadOnly(true);
    TotalParcelas->setAlignment(Qt::AlignRight);
    g->addWidget(TotalParcelas, 13, 2);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    BtLimpar->setObjectName(QStringLiteral("BtLimpar"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* p : {BtOk, BtLimpar, BtSair}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    v->addLayout(b);
    connect(BtOk, &QPushButton::clicked, this, &TFParcelasPagarNFe::BtOkClick);
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        PCamposLimpa();
        VencParc[0]->setFocus();
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);

    for (int k = 0; k < 12; ++k) {
        const TParcelaNFe& p = m_lista.Parcelas[k];
        VencParc[k]->setText(p.Vencimento);
        VlrParc[k]->setText(kBrParcelasPagarNFe.toString(p.Valor, 'f', 2));
        DoctoFornec[k]->setText(p.Docto);
    }
    int ultima = 0;
    for (int k = 1; k < 12; ++k)
        if (m_lista.Parcelas[k].Valor > 0)
            ultima = k;
    PCamposEnabled(ultima);
    AtualizaTotal();
}

double TFParcelasPagarNFe::Valor(int k) const
{
    QString t = VlrParc[k]->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QDate TFParcelasPagarNFe::Data(int k) const
{
    return QDate::fromString(VencParc[k]->text(), QStringLiteral("dd/MM/yyyy"));
}

bool TFParcelasPagarNFe::DataVazia(int k) const
{
    QString t = VencParc[k]->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

void TFParcelasPagarNFe::AtualizaTotal()
{
    double total = 0;
    for (int k = 0; k < 12; ++k)
        total += Valor(k);
    TotalParcelas->setText(kBrParcelasPagarNFe.toString(total, 'f', 2));
}

void TFParcelasPagarNFe::PCamposEnabled(int ate)
{
    for (int k = 1; k < 12; ++k)
        for (QLineEdit* e : {VencParc[k], VlrParc[k], DoctoFornec[k]})
            e->setEnabled(k <= ate);
}

void TFParcelasPagarNFe::PCamposLimpa()
{
    for (int k = 0; k < 12; ++k) {
        VencParc[k]->clear();
        VlrParc[k]->setText(kBrParcelasPagarNFe.toString(0.0, 'f', 2));
        DoctoFornec[k]->clear();
    }
    PCamposEnabled(0);
}

bool TFParcelasPagarNFe::FValidaDataParcela(int k)
{
    if (!VencParc[k]->isEnabled() || BtSair->hasFocus() || BtLimpar->hasFocus())
        return true;
    if (!DataVazia(k) && !Data(k).isValid()) {
        MsgAviso(QStringLiteral("Data inválida!"));
        VencParc[k]->setFocus();
        VencParc[k]->selectAll();
        return false;
    }
    const QDate ref = QDate::fromString(m_referencia, QStringLiteral("dd/MM/yyyy"));
    if (!DataVazia(k) && ref.isValid() && Data(k) < ref) {
        MsgAviso(QStringLiteral("Data de vencimento não pode ser menor que data de emissão da NF!"));
        VencParc[k]->clear();
        VencParc[k]->setFocus();
        return false;
    }
    if (k > 0 && !FValidaDatas(k))
        return false;
    if (k + 1 < 12)
        PCamposEnabled(std::max(k + 1, [this] {
            int u = 0;
            for (int i = 1; i < 12; ++i)
                if (VencParc[i]->isEnabled())
                    u = i;
            return u;
        }()));
    return true;
}

bool TFParcelasPagarNFe::FValidaDatas(int n)
{
    if (DataVazia(n))
        return true;
    const QDate dn = Data(n);
    bool ok = true;
    for (int r = 0; r < n; ++r) {
        if (DataVazia(r))
            continue;
        if (!m_datasIguais && Data(r) >= dn) {
            MsgInformacao(QStringLiteral("A data de vencimento da %1º parcela deve ser maior do que a da %2ª parcela.")
                              .arg(n + 1)
                              .arg(r + 1));
            VencParc[n]->setFocus();
            VencParc[n]->selectAll();
            ok = false;
        } else if (m_datasIguais && Data(r) > dn) {
            MsgInformacao(QStringLiteral("A data de vencimento da %1º parcela deve ser maior ou igual ultima parcela "
                                         "informada.")
                              .arg(n + 1));
            VencParc[n]->clear();
            VencParc[n]->setFocus();
            return false;
        }
    }
    return ok;
}

bool TFParcelasPagarNFe::FValidaParcelas()
{
    for (int n = 1; n < 12; ++n)
        if (!FValidaDatas(n))
            return false;
    for (int k = 0; k < 12; ++k) {
        if (!DataVazia(k) || Valor(k) == 0)
            continue;
        if (MsgPergunta(QStringLiteral("A %1 parcela não poderá ser gravada a menos que seja informada a sua data de "
                                       "vencimento!\nDeseja informa-la agora ?")
                            .arg(Ordinal(k)))) {
            VencParc[k]->setEnabled(true);
            VencParc[k]->setFocus();
            return false;
        }
        VlrParc[k]->setText(kBrParcelasPagarNFe.toString(0.0, 'f', 2));
    }
    POrganizaParcelas();
    return true;
}

void TFParcelasPagarNFe::POrganizaParcelas()
{
    for (int passo = 0; passo < 12; ++passo)
        for (int k = 0; k < 11; ++k)
            if (DataVazia(k) && Valor(k) == 0) {
                VencParc[k]->setText(VencParc[k + 1]->text());
                VlrParc[k]->setText(VlrParc[k + 1]->text());
                DoctoFornec[k]->setText(DoctoFornec[k + 1]->text());
                VencParc[k + 1]->clear();
                VlrParc[k + 1]->setText(kBrParcelasPagarNFe.toString(0.0, 'f', 2));
                DoctoFornec[k + 1]->clear();
            }
}

QList<TParcelaDigitadaNFe> TFParcelasPagarNFe::Digitadas() const
{
    QList<TParcelaDigitadaNFe> parcelas;
    for (int k = 0; k < 12; ++k)
        parcelas.append({DataVazia(k), Data(k), Valor(k)});
    return parcelas;
}

void TFParcelasPagarNFe::BtOkClick()
{
    if (const auto recusa = FConfereValoresParcelasNFe(Digitadas(), m_totalNf)) {
        if (recusa->Aviso)
            MsgAviso(recusa->Texto);
        else
            MsgInformacao(recusa->Texto);
        VlrParc[recusa->Parcela]->setFocus();
        return;
    }
    if (!FValidaParcelas())
        return;
    if (const QString erro = FConfereDuasPrimeirasParcelasNFe(Digitadas(), m_datasIguais); !erro.isEmpty()) {
        MsgInformacao(erro);
        VencParc[0]->clear();
        VencParc[0]->setFocus();
        return;
    }
    // Só depois de todas as conferências a lista recebe as linhas.
    for (int k = 0; k < 12; ++k) {
        TParcelaNFe& p = m_lista.Parcelas[k];
        p.Vencimento = DataVazia(k) ? QString() : VencParc[k]->text();
        p.Valor = Valor(k);
        p.Docto = DoctoFornec[k]->text().trimmed().toUpper();
    }
    accept();
}

bool TFParcelasPagarNFe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        for (int k = 0; k < 12; ++k) {
            if (o == VencParc[k])
                FValidaDataParcela(k);
            if (o == DoctoFornec[k]) {
                const QString d = DoctoFornec[k]->text().trimmed();
                for (int r = 0; r < 12 && !d.isEmpty(); ++r)
                    if (r != k && DoctoFornec[r]->text().trimmed() == d) {
                        MsgAviso(QStringLiteral("Documento já digitado!"));
                        DoctoFornec[k]->clear();
                        DoctoFornec[k]->setFocus();
                        break;
                    }
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFParcelasPagarNFe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (Valor(0) == 0)
            PCamposLimpa();
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Up && qobject_cast<QLineEdit*>(focusWidget())) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
