#include "einvoice/import/ConhecimentoNFe.h"

#include "core/pesquisa/PesqTransp.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

QString Valor2(double v) { return kBr.toString(v, 'f', 2); }

double Arredonda2(double v) { return std::round(v * 100) / 100; }

} // namespace

TFDadosConhecimentoNFe::TFDadosConhecimentoNFe(TDadosConhecimentoNFe& dados, const QString& codFornec,
                                               const QString& numeroNf, const QDate& emissao, TConexao* conexao,
                                               QWidget* pai)
    : QDialog(pai), m_dados(dados), m_codFornec(codFornec), m_numeroNf(numeroNf), m_emissao(emissao),
      m_conexao(conexao)
{
    setObjectName(QStringLiteral("FDadosConhecimentoNFe"));
    setWindowTitle(QStringLiteral("Dados do Conhecimento"));
    auto* f = new QFormLayout;
    auto campo = [&](const char* nome, const char* rotulo, int tamanho = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho)
            e->setMaxLength(tamanho);
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    CodTranspt = campo("CodTranspt", "Transportadora", 4);
    MostraTransportadora = campo("MostraTransportadora", "");
    MostraTransportadora->setReadOnly(true);
    PlacaVeiculo = campo("PlacaVeiculo", "Placa Veículo", 7);
    NumeroConhec = campo("NumeroConhec", "No. Conhec.", 7);
    VencFreteConh = campo("VencFreteConh", "Venc. Frete");
    VencFreteConh->setInputMask(QStringLiteral("99/99/9999;_"));
    Especie = campo("Especie", "Espécie", 5);
    CifFob = campo("CifFob", "CIF/FOB", 1);
    FreteConhec = campo("FreteConhec", "Frete Conhec.");
    NOPConh = campo("NOPConh", "CFOP Conhec.", 4);
    SerieFreteConhec = campo("SerieFreteConhec", "Série", 2);
    BaseIcmConhec = campo("BaseIcmConhec", "Base Icms Frete");
    AliqIcmConhec = campo("AliqIcmConhec", "Aliq. Icms Conhec.", 5);
    IcmConhec = campo("IcmConhec", "Vlr Icms Conhec.");
    IcmConhec->setReadOnly(true);
    SitFreteConhec = campo("SitFreteConhec", "Sit.Tributária", 1);
    TotalNfConhec = campo("TotalNfConhec", "Total Nfs. Conhec.");
    TotalNfConhec->setReadOnly(true);
    ObsFisc = campo("ObsFisc", "Obs. Fiscal", 100);
    NumeroConhec->installEventFilter(this);
    CodTranspt->installEventFilter(this);
    for (QLineEdit* e : {PlacaVeiculo, NumeroConhec, Especie, CifFob, SerieFreteConhec})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) { e->setText(t.toUpper()); });
    connect(FreteConhec, &QLineEdit::textChanged, this, &TFDadosConhecimentoNFe::AtualizaSituacao);
    connect(BaseIcmConhec, &QLineEdit::textChanged, this, [this] {
        AtualizaSituacao();
        CalculaIcms();
    });
    connect(AliqIcmConhec, &QLineEdit::textChanged, this, &TFDadosConhecimentoNFe::CalculaIcms);
    connect(CifFob, &QLineEdit::textChanged, this, [this](const QString& t) {
        VencFreteConh->setEnabled(t == QLatin1String("F") && CifFob->isEnabled());
        if (t != QLatin1String("F"))
            VencFreteConh->clear();
    });
    BtOKImp = new QPushButton(QStringLiteral("&OK"), this);
    BtOKImp->setObjectName(QStringLiteral("BtOKImp"));
    BtCancelarImp = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelarImp->setObjectName(QStringLiteral("BtCancelarImp"));
    for (QPushButton* b : {BtOKImp, BtCancelarImp})
        b->setAutoDefault(false);
    connect(BtOKImp, &QPushButton::clicked, this, &TFDadosConhecimentoNFe::BtOKImpClick);
    connect(BtCancelarImp, &QPushButton::clicked, this, &TFDadosConhecimentoNFe::BtCancelarImpClick);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtOKImp);
    b->addWidget(BtCancelarImp);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);

    const TDadosConhecimentoNFe& d = m_dados;
    CodTranspt->setText(d.CodTranspt);
    MostraTransportadora->setText(d.NomeTranspt);
    PlacaVeiculo->setText(d.PlacaVeiculo);
    NumeroConhec->setText(d.NumeroConhec);
    Especie->setText(d.Especie);
    CifFob->setText(d.CifFob);
    VencFreteConh->setText(d.VencFreteConh);
    FreteConhec->setText(Valor2(d.FreteConhec));
    NOPConh->setText(d.NOPConh);
    SerieFreteConhec->setText(d.SerieFreteConhec);
    BaseIcmConhec->setText(Valor2(d.BaseIcmConhec));
    AliqIcmConhec->setText(Valor2(d.AliqIcmConhec));
    SitFreteConhec->setText(d.SitFreteConhec);
    TotalNfConhec->setText(Valor2(d.TotalNfConhec));
    ObsFisc->setText(d.ObsFisc);
    PHabilitaCampos(true);
}

double TFDadosConhecimentoNFe::Num(const QLineEdit* e) const
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void TFDadosConhecimentoNFe::PHabilitaCampos(bool habilita)
{
    for (QLineEdit* e : {Especie, CifFob, NOPConh, SerieFreteConhec, FreteConhec, BaseIcmConhec, AliqIcmConhec})
        e->setEnabled(habilita);
    VencFreteConh->setEnabled(habilita && CifFob->text() == QLatin1String("F"));
    AtualizaSituacao();
}

void TFDadosConhecimentoNFe::AtualizaSituacao()
{
    const bool diferentes = std::fabs(Num(FreteConhec) - Num(BaseIcmConhec)) > 0.004;
    SitFreteConhec->setEnabled(diferentes && !NumeroConhec->text().trimmed().isEmpty() && FreteConhec->isEnabled());
    if (!diferentes)
        SitFreteConhec->setText(QStringLiteral("1"));
    else if (SitFreteConhec->text() == QLatin1String("1"))
        SitFreteConhec->clear();
}

void TFDadosConhecimentoNFe::CalculaIcms()
{
    IcmConhec->setText(Valor2(Arredonda2(Num(BaseIcmConhec) * Num(AliqIcmConhec) / 100)));
}

bool TFDadosConhecimentoNFe::Falha(QLineEdit* campo, const QString& msg, bool limpa, bool info)
{
    if (info)
        MsgInformacao(msg);
    else
        MsgAviso(msg);
    if (limpa)
        campo->clear();
    campo->setFocus();
    return false;
}

bool TFDadosConhecimentoNFe::FValidaTransportadora()
{
    if (!CodTranspt->isEnabled())
        return true;
    QString cod = CodTranspt->text().trimmed();
    if (cod.isEmpty())
        return true;
    cod = cod.rightJustified(4, QLatin1Char('0'));
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select NOME, PLACA, ESTADO from TRANSPT where CODTRANSPT = :P1"),
                                     {cod}, q);
    if (!r.next())
        return Falha(CodTranspt, QStringLiteral("Transportadora não encontrada!"));
    CodTranspt->setText(cod);
    MostraTransportadora->setText(r.value(0).toString().trimmed());
    if (PlacaVeiculo->text().trimmed().isEmpty())
        PlacaVeiculo->setText(r.value(1).toString().trimmed());
    if (r.value(2).toString().trimmed().isEmpty())
        MsgInformacao(QStringLiteral("O estado da transportadora não está cadastrado. Por favor, verifique o cadastro."));
    return true;
}

bool TFDadosConhecimentoNFe::FValidaNumeroConhecimento(bool noOk)
{
    if (!FValidaTransportadora())
        return false;
    const QString numero = NumeroConhec->text().trimmed();
    if (numero.isEmpty()) {
        FreteConhec->setText(Valor2(0));
        Especie->setText(QStringLiteral("CTR"));
        CifFob->setText(QStringLiteral("C"));
        for (QLineEdit* e : {SitFreteConhec, VencFreteConh, NOPConh, ObsFisc, SerieFreteConhec})
            e->clear();
        BaseIcmConhec->setText(Valor2(0));
        AliqIcmConhec->setText(Valor2(0));
        PHabilitaCampos(false);
        return true;
    }
    if (CodTranspt->text().trimmed().isEmpty())
        return Falha(CodTranspt, QStringLiteral("É necessário informar a trasnportadora caso tenha número de "
                                                "conhecimento!"),
                     false);
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select NUMERONF, CODFORNEC, TOTALNF, FRETECONHEC, ICMCONHEC, TOTALNFCONHEC, NOPFRETECONHEC, "
                       "BASEICMCONHEC, ALIQICMCONHEC, CIFFOB, SITFRETECONHEC, SERIEFRETECONHEC, VENCFRETE, "
                       "PLACAVEICULO from NFENTRC where CODTRANSPT = :P1 and NUMEROCONHEC = :P2 and (NUMERONF <> :P3 or "
                       "CODFORNEC <> :P4)"),
        {CodTranspt->text().trimmed(), numero, m_numeroNf, m_codFornec}, q);
    QString lista;
    bool primeira = true;
    while (r.next()) {
        lista += QStringLiteral("Nº. NF.: ") + r.value(0).toString().trimmed().left(8).leftJustified(8) +
                 QStringLiteral(" Cód. Fornecedor: ") + r.value(1).toString().trimmed() +
                 QStringLiteral("       Valor da NF..: ") + Valor2(r.value(2).toDouble()).rightJustified(11) +
                 QStringLiteral("\n");
        if (primeira) {
            primeira = false;
            FreteConhec->setText(Valor2(r.value(3).toDouble()));
            TotalNfConhec->setText(Valor2(r.value(5).toDouble()));
            NOPConh->setText(r.value(6).toString().trimmed());
            BaseIcmConhec->setText(Valor2(r.value(7).toDouble()));
            AliqIcmConhec->setText(Valor2(r.value(8).toDouble()));
            CifFob->setText(r.value(9).toString().trimmed());
            SitFreteConhec->setText(r.value(10).toString().trimmed());
            SerieFreteConhec->setText(r.value(11).toString().trimmed());
            VencFreteConh->setText(r.value(12).isNull() ? QString()
                                                        : r.value(12).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            if (!r.value(13).toString().trimmed().isEmpty())
                PlacaVeiculo->setText(r.value(13).toString().trimmed());
            IcmConhec->setText(Valor2(r.value(4).toDouble()));
        }
    }
    if (lista.isEmpty()) {
        PHabilitaCampos(true);
        return true;
    }
    PHabilitaCampos(false);
    SitFreteConhec->setEnabled(false);
    if (noOk)
        return true;
    MsgInformacao(QStringLiteral("As seguintes NF's já foram informadas para este conhecimento:\n\n") + lista);
    NumeroConhec->setFocus();
    return false;
}

void TFDadosConhecimentoNFe::BtOKImpClick()
{
    if (!FValidaTransportadora())
        return;
    const QString cf = CifFob->text().trimmed();
    if (CifFob->isEnabled() && !cf.isEmpty() && cf != QLatin1String("C") && cf != QLatin1String("F")) {
        Falha(CifFob, QStringLiteral("Código inválido!"));
        return;
    }
    const struct {
        QLineEdit* campo;
        const char* nome;
    } naoNegativos[] = {{FreteConhec, "Frete Conhecimento"},
                        {BaseIcmConhec, "Base ICMS Conhecimento"},
                        {AliqIcmConhec, "Alíquota ICMS Conhecimento"}};
    for (const auto& n : naoNegativos)
        if (n.campo->isEnabled() && Num(n.campo) < 0) {
            Falha(n.campo, QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo %1!")
                               .arg(QString::fromUtf8(n.nome)));
            return;
        }
    if (NOPConh->isEnabled() && Num(FreteConhec) != 0) {
        const QString cfop = NOPConh->text().trimmed();
        if (cfop.isEmpty()) {
            Falha(NOPConh, QStringLiteral("O campo \"CFOP Conhecimento\" não pode ficar em branco."), false);
            return;
        }
        if (!FExisteLinha(m_conexao, QStringLiteral("select 1 from CFOP where CFOP = :P1"), {cfop})) {
            Falha(NOPConh, QStringLiteral("A natureza de operação \"%1\" não está cadastrada, por isso não pode ser "
                                          "utilizada. Favor utilizar uma natureza de operação que já esteja cadastrada.")
                               .arg(cfop));
            return;
        }
    }
    if (BaseIcmConhec->isEnabled() && Num(BaseIcmConhec) > Num(FreteConhec) + 0.004) {
        Falha(BaseIcmConhec, QStringLiteral("A base de Icms do conhecimento não pode ser maior que o valor do frete."),
              false, true);
        return;
    }
    if (AliqIcmConhec->isEnabled() && Num(AliqIcmConhec) > 100) {
        Falha(AliqIcmConhec, QStringLiteral("A alíquota de ICMS do conhecimento não pode ser maior que 100%!"), true,
              true);
        return;
    }
    CalculaIcms();
    if (SitFreteConhec->isEnabled()) {
        const QString s = SitFreteConhec->text().trimmed();
        if (s.isEmpty()) {
            Falha(SitFreteConhec, QStringLiteral("Situação tributária não pode fica em branco!"), false);
            return;
        }
        if (s != QLatin1String("2") && s != QLatin1String("3")) {
            Falha(SitFreteConhec, QStringLiteral("Situação tributária inválida!"));
            return;
        }
    }
    if (!FValidaNumeroConhecimento(true))
        return;
    if (VencFreteConh->isEnabled()) {
        const QString t = QString(VencFreteConh->text()).remove(QLatin1Char('/')).trimmed();
        const QDate venc = QDate::fromString(VencFreteConh->text(), QStringLiteral("dd/MM/yyyy"));
        if (t.isEmpty()) {
            Falha(VencFreteConh, QStringLiteral("Vencimento do frete não pode ficar em branco!"), false, true);
            return;
        }
        if (!venc.isValid()) {
            Falha(VencFreteConh, QStringLiteral("Data de vencimento do frete inválida!"), false);
            return;
        }
        if (m_emissao.isValid() && venc < m_emissao) {
            Falha(VencFreteConh, QStringLiteral("Vencimento do frete não pode ser menor que a data de emissão!"));
            return;
        }
    }
    const QString placa = PlacaVeiculo->text().trimmed();
    if (!placa.isEmpty() && placa.size() != 7) {
        Falha(PlacaVeiculo, QStringLiteral("Placa do veículo inválida!"));
        return;
    }
    if (CifFob->text() == QLatin1String("F") && Num(FreteConhec) == 0) {
        MsgInformacao(QStringLiteral("O Valor do frete de conhecimento não pode ser zero pois o\ntipo do seu frete é "
                                     "FOB."));
        FreteConhec->setFocus();
        return;
    }
    TDadosConhecimentoNFe& d = m_dados;
    d.CodTranspt = CodTranspt->text().trimmed();
    d.NomeTranspt = MostraTransportadora->text().trimmed();
    d.PlacaVeiculo = placa;
    d.NumeroConhec = NumeroConhec->text().trimmed();
    d.VencFreteConh = QString(VencFreteConh->text()).remove(QLatin1Char('/')).trimmed().isEmpty()
                          ? QString()
                          : VencFreteConh->text();
    d.Especie = Especie->text().trimmed();
    d.CifFob = CifFob->text().trimmed();
    d.FreteConhec = Num(FreteConhec);
    d.NOPConh = NOPConh->text().trimmed();
    d.SerieFreteConhec = SerieFreteConhec->text().trimmed();
    d.BaseIcmConhec = Num(BaseIcmConhec);
    d.AliqIcmConhec = Num(AliqIcmConhec);
    d.IcmConhec = Num(IcmConhec);
    d.SitFreteConhec = SitFreteConhec->text().trimmed();
    d.TotalNfConhec = Num(TotalNfConhec);
    d.ObsFisc = ObsFisc->text().trimmed();
    accept();
}

void TFDadosConhecimentoNFe::BtCancelarImpClick()
{
    m_dados.CodTranspt.clear();
    m_dados.NomeTranspt.clear();
    m_dados.PlacaVeiculo.clear();
    m_dados.NumeroConhec.clear();
    m_dados.FreteConhec = 0;
    reject();
}

bool TFDadosConhecimentoNFe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Left empty: the carrier search, whose choice is then checked.
            if (o == CodTranspt && CodTranspt->isEnabled() && CodTranspt->text().trimmed().isEmpty()) {
                const QString escolhida = TFPesqTransp::FPesquisa(m_conexao);
                if (escolhida.isEmpty()) {
                    CodTranspt->setFocus();
                    return true;
                }
                CodTranspt->setText(escolhida);
            }
            const bool ok = o == NumeroConhec ? FValidaNumeroConhecimento(false) : FValidaTransportadora();
            if (ok)
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFDadosConhecimentoNFe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        BtCancelarImpClick();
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
