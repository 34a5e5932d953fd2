// Product register: the page "Dados Tributários".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"
#include "registers/products/icms/TributacaoIcmsEmpresa.h"

#include <QTabWidget>

void TFCdProd::CriaPaginaTributos()
{
    DadosTributarios = new QWidget;
    DadosTributarios->setObjectName(QStringLiteral("DadosTributarios"));
    PageProdutos->addTab(DadosTributarios, QStringLiteral("Dados &Tributários"));
    TMontaPagina m(DadosTributarios);
    CodClasFis = m.Texto(QStringLiteral("Classificação Fiscal"), "CodClasFis", 3);
    CodGeneroItem = m.Texto(QStringLiteral("Gênero"), "CodGeneroItem", 2);
    AliqIPI = m.Numero(QStringLiteral("IPI %"), "AliqIPI");
    ValorIPI = m.Numero(QStringLiteral("Valor IPI"), "ValorIPI");
    m.NovaLinha();
    AliqISS = m.Numero(QStringLiteral("ISS %"), "AliqISS");
    SubsTrib = m.Marca(QStringLiteral("Icms Subs. Tribut. Ent."), "SubsTrib");
    LucroSubsTrib = m.Numero(QStringLiteral("Lucro ST %"), "LucroSubsTrib");
    PercIVA = m.Numero(QStringLiteral("IVA %"), "PercIVA");
    m.NovaLinha();
    CodTribut00 = m.Texto(QStringLiteral("Cód. Tribut."), "CodTribut00", 3);
    AliqIcmsReg00 = m.Numero(QStringLiteral("Aliq. Icms"), "AliqIcmsReg00");
    BaseIcmsReg00 = m.Numero(QStringLiteral("Base Icms"), "BaseIcmsReg00");
    Mensagem00 = m.Texto(QStringLiteral("Mensagem"), "Mensagem00", 3);
    AliqIcmsPdv = m.Numero(QStringLiteral("Aliq. ECF"), "AliqIcmsPdv");
    m.NovaLinha();
    CstPis = m.Texto(QStringLiteral("CST PIS"), "CstPis", 2);
    AliqPis = m.Numero(QStringLiteral("PIS %"), "AliqPis");
    CstCofins = m.Texto(QStringLiteral("CST COFINS"), "CstCofins", 2);
    AliqCofins = m.Numero(QStringLiteral("COFINS %"), "AliqCofins");
    CodCsosn = m.Texto(QStringLiteral("CSOSN"), "CodCsosn", 4);
    ckPisSt = m.Marca(QStringLiteral("PIS ST"), "ckPisSt");
    ckCofinsSt = m.Marca(QStringLiteral("COFINS ST"), "ckCofinsSt");
    m.NovaLinha();
    MostraMensagem00 = m.SoLeitura("MostraMensagem00");
    static const char* const tipos[] = {"ChbME", "ChbEPP", "ChbMPR", "ChbPRPP", "ChbPR", "ChbCredPresumido"};
    static const char* const textos[] = {"ME", "EPP", "MPR", "PRPP", "PR", "Optante cred. presumido"};
    for (int i = 0; i < 6; ++i)
        TipoDiversos[i] = m.Marca(QString::fromLatin1(textos[i]), tipos[i]);
    m.NovaLinha();
    CFOPDentroUF = m.Texto(QStringLiteral("Para Dentro do Estado"), "CFOPDentroUF", 4);
    CFOPForaUF = m.Texto(QStringLiteral("Para Fora do Estado"), "CFOPForaUF", 4);
    btIcmsPorEmpresa = m.Botao(QStringLiteral("Icms por Empresa"), "btIcmsPorEmpresa");
    btIcmsPorEmpresa->setToolTip(QStringLiteral("Icms por Empresa"));
    const bool cfop = Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV")) == QLatin1String("S");
    for (QWidget* w : {static_cast<QWidget*>(CFOPDentroUF), static_cast<QWidget*>(CFOPForaUF)}) {
        w->setVisible(cfop);
        if (auto* l = DadosTributarios->findChild<QLabel*>(QStringLiteral("Lb") + w->objectName()))
            l->setVisible(cfop);
    }
    btIcmsPorEmpresa->setVisible(Param(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA")) == QLatin1String("S"));

    AoSair(CodClasFis, [this] { return CodClasFisExit2(); });
    AoSair(CodTribut00, [this] { return CTExit2(); });
    AoSair(Mensagem00, [this] { return Mensagem00Exit2(); });
    AoSair(CodCsosn, [this] { return FValidaCsosn(); });
    AoSair(CFOPDentroUF, [this] { return FValidaCfop(CFOPDentroUF, QStringLiteral("5")); });
    AoSair(CFOPForaUF, [this] { return FValidaCfop(CFOPForaUF, QStringLiteral("6")); });
    for (QLineEdit* cst : {CstPis, CstCofins})
        AoSair(cst, [cst] {
            if (!cst->text().trimmed().isEmpty())
                cst->setText(ZeroEsquerda(cst->text().trimmed(), 2));
            return true;
        });
    connect(CodGeneroItem, &QLineEdit::editingFinished, this, [this] {
        if (!CodGeneroItem->text().trimmed().isEmpty())
            CodGeneroItem->setText(ZeroEsquerda(CodGeneroItem->text().trimmed(), 2));
    });
    // A rate or a fixed IPI value, never both.
    connect(AliqIPI, &QLineEdit::textEdited, this, [this] {
        if (AliqIPI->Valor() > 0)
            ValorIPI->SetValor(0);
    });
    connect(ValorIPI, &QLineEdit::textEdited, this, [this] {
        if (ValorIPI->Valor() > 0)
            AliqIPI->SetValor(0);
    });
    connect(PercIVA, &QLineEdit::textEdited, this, [this] {
        if (PercIVA->Valor() > 100) {
            MsgAviso(QStringLiteral("Percentual de IVA não pode ser maior que 100%"));
            PercIVA->SetValor(0);
            PercIVA->setFocus();
        }
    });
    connect(btIcmsPorEmpresa, &QPushButton::clicked, this, [this] {
        TColTributIcmsEmpresa lista;
        for (const QVariantMap& l : m_icmsEmpresa) {
            TIcmsPorEmpresa& i = lista.Adiciona();
            i.SetCodEmpresa(l.value(QStringLiteral("CODEMPRESA")).toString());
            i.SetCodProd(CodProd->text().trimmed());
            i.SetAliqIcms(l.value(QStringLiteral("ALIQICMS")).toDouble());
            i.SetBaseIcms(l.value(QStringLiteral("BASEICMS")).toDouble());
            i.SetAliqIcmsEcf(l.value(QStringLiteral("ALIQICMSECF")).toDouble());
            i.SetSubstrib(l.value(QStringLiteral("SUBSTRIB")).toString());
            i.SetCodClasFis(l.value(QStringLiteral("CODCLASFIS")).toString());
        }
        auto* dialogo = new TFCadIcmsProdutoEmpresa(this);
        dialogo->FEditaIcmsEmpresa(lista, CodProd->text().trimmed());
        m_icmsEmpresa.clear();
        for (int k = 0; k < lista.Count(); ++k) {
            const TIcmsPorEmpresa& i = lista.Items(k);
            m_icmsEmpresa << QVariantMap{{QStringLiteral("CODEMPRESA"), i.CodEmpresa},
                                         {QStringLiteral("ALIQICMS"), i.AliqIcms},
                                         {QStringLiteral("BASEICMS"), i.BaseIcms},
                                         {QStringLiteral("ALIQICMSECF"), i.AliqIcmsEcf},
                                         {QStringLiteral("SUBSTRIB"), i.Substrib},
                                         {QStringLiteral("CODCLASFIS"), i.CodClasFis}};
        }
    });
    connect(SubsTrib, &QCheckBox::toggled, this, [this](bool marcado) {
        LucroSubsTrib->setEnabled(marcado && SubsTrib->isEnabled());
    });
}
