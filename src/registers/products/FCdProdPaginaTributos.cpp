// Product register: the page "Dados Tributários".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"
#include "registers/products/icms/TributacaoIcmsEmpresa.h"

#include "core/ui/AbreTela.h"

#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

// An ICMS segment of the page: rate, base, tax code and message, with the
// columns and labels of each.
struct TSegmentoIcmsDecl {
    const char* sufixo;   // column suffix
    const char* cst;      // CST column
    const char* aliq;     // control names
    const char* base;
    const char* codTribut;
    const char* msg;
    const char* mostra;
    const char* botao;
    const char* rotulos[4];
};
namespace {

void SoDigitos(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

const TSegmentoIcmsDecl kSegmentos[] = {
    {"REG01", "CODTRIBUT01", "AliqIcmsReg01", "BaseIcmsReg01", "CodTribut01", "Mensagem01", "MostraMensagem01",
     "BtIncluiMensagem01", {"Aliq. Icms Reg. 01", "Base Icms Reg. 01", "Cód. Tribut. Reg. 01", "Mensagem Reg. 01"}},
    {"REG02", "CODTRIBUT02", "AliqIcmsReg02", "BaseIcmsReg02", "CodTribut02", "Mensagem02", "MostraMensagem02",
     "BtIncluiMensagem02", {"Aliq. Icms Reg. 02", "Base Icms Reg. 02", "Cód. Tribut. Reg. 02", "Mensagem Reg. 02"}},
    {"REG03", "CODTRIBUT03", "AliqIcmsReg03", "BaseIcmsReg03", "CodTribut03", "Mensagem03", "MostraMensagem03",
     "BtIncluiMensagem03", {"Aliq. Icms PF", "Base Icms", "Cód. Tribut.", "Mensagem PF"}},
    {"DIVERSOS", "CODTRIBUTDIVERSOS", "AliqIcmsDiversos", "BaseIcmsDiversos", "CodTributDiversos",
     "MensagemDiversos", "MostraMensagemDiversos", "BtIncluiMensagemDiversos",
     {"Aliq. Icms", "Base Icms", "Cód. Tribut.", "Mensagem"}},
};

} // namespace

void TFCdProd::CriaPaginaTributos()
{
    DadosTributarios = new QWidget;
    DadosTributarios->setObjectName(QStringLiteral("DadosTributarios"));
    PageProdutos->addTab(DadosTributarios, QStringLiteral("Dados &Tributários"));
    auto* lt = new QVBoxLayout(DadosTributarios);
    DadosTrib = new QTabWidget(DadosTributarios);
    DadosTrib->setObjectName(QStringLiteral("DadosTrib"));
    lt->addWidget(DadosTrib);
    auto pagina = [this](const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        DadosTrib->addTab(w, titulo);
        return w;
    };
    DadosPrinc = pagina("DadosPrinc", QStringLiteral("Dados Principais"));
    SubstTribut = pagina("SubstTribut", QStringLiteral("Substituição Tributária"));
    Outros = pagina("Outros", QStringLiteral("Outros"));
    const QString regiao = Param(QStringLiteral("PARAFAT"), QStringLiteral("REGIAO00"));
    CriaTributosPrincipais(regiao);
    CriaSubstituicaoTributaria(regiao);
    CriaCfopPadrao();
    LigaSaidasTributos();
    LigaValoresTributos();
}

// A button that opens a register beside the page.
QPushButton* TFCdProd::BotaoTelaTributos(TMontaPagina& m, const QString& texto, const char* nome, const QString& classe)
{
    QPushButton* b = m.Botao(texto, nome);
    b->setToolTip(texto);
    connect(b, &QPushButton::clicked, this, [classe] { AbreTela(classe); });
    m_botoesTributos << b;
    return b;
}

// A tax message code with its description and the button of its register.
QLineEdit* TFCdProd::MensagemTributaria(TMontaPagina& m, const QString& rotulo, const char* nome, const char* mostra,
                                        const char* botao)
{
    QLineEdit* e = m.Texto(rotulo, nome, 3);
    QLineEdit* d = m.SoLeitura(mostra);
    m_mensagensTributos << qMakePair(e, d);
    connect(e, &QLineEdit::textChanged, d, [d](const QString& t) {
        if (t.trimmed().isEmpty())
            d->clear();
    });
    BotaoTelaTributos(m, QStringLiteral("Inclui Mensagem Tributária"), botao, QStringLiteral("TFCdMenTb"));
    return e;
}

// One ICMS segment on the page, its columns and its place among the
// per-region controls.
void TFCdProd::SegmentoIcms(TMontaPagina& m, const TSegmentoIcmsDecl& s)
{
    auto* a = m.Numero(QString::fromUtf8(s.rotulos[0]), s.aliq);
    auto* b = m.Numero(QString::fromUtf8(s.rotulos[1]), s.base, 5);
    QLineEdit* c = m.Texto(QString::fromUtf8(s.rotulos[2]), s.codTribut, 3);
    SoDigitos(c);
    QLineEdit* msg = MensagemTributaria(m, QString::fromUtf8(s.rotulos[3]), s.msg, s.mostra, s.botao);
    const QString suf = QString::fromLatin1(s.sufixo);
    m_colunasTributos << qMakePair(QStringLiteral("ALIQICMS") + suf, static_cast<QWidget*>(a))
                      << qMakePair(QStringLiteral("BASEICMS") + suf, static_cast<QWidget*>(b))
                      << qMakePair(QString::fromLatin1(s.cst), static_cast<QWidget*>(c))
                      << qMakePair(QString::fromLatin1(s.cst).replace(QLatin1String("CODTRIBUT"), QLatin1String("MENSAGEM")),
                                   static_cast<QWidget*>(msg));
    m_segmentosIcms << TSegmentoIcmsTela{a, b, c};
    m_tributosPorRegiao << a << b << c << msg;
}

// Page "Dados Principais".
void TFCdProd::CriaTributosPrincipais(const QString& regiao)
{
    TMontaPagina m(DadosPrinc);
    AliqISS = m.Numero(QStringLiteral("Aliq. ISS:"), "AliqISS");
    CodClasFis = m.Texto(QStringLiteral("Classificação Fiscal"), "CodClasFis", 3);
    BotaoTelaTributos(m, QStringLiteral("Inclui Classificação"), "BtIncluiClassificacao", QStringLiteral("TFCdClasFi"));
    CodGeneroItem = m.Texto(QStringLiteral("Gênero"), "CodGeneroItem", 2);
    AliqIPI = m.Numero(QStringLiteral("IPI %"), "AliqIPI");
    ValorIPI = m.Numero(QStringLiteral("Valor IPI"), "ValorIPI");
    m.NovaLinha();
    SubsTrib = m.Marca(QStringLiteral("Icms Subs. Tribut. Ent."), "SubsTrib");
    LucroSubsTrib = m.Numero(QStringLiteral("Lucro ST %"), "LucroSubsTrib", 4);
    PercIVA = m.Numero(QStringLiteral("IVA %"), "PercIVA");
    m.NovaLinha();
    CodTribut00 = m.Texto(QStringLiteral("Cód. Tribut. ") + regiao, "CodTribut00", 3);
    SoDigitos(CodTribut00);
    AliqIcmsReg00 = m.Numero(QStringLiteral("Aliq. Icms ") + regiao, "AliqIcmsReg00");
    BaseIcmsReg00 = m.Numero(QStringLiteral("Base Icms ") + regiao, "BaseIcmsReg00", 5);
    Mensagem00 = MensagemTributaria(m, QStringLiteral("Mensagem ") + regiao, "Mensagem00", "MostraMensagem00", "BtIncluiMensagem00");
    MostraMensagem00 = m_mensagensTributos.first().second;
    AliqIcmsPdv = m.Numero(QStringLiteral("Aliq. ECF"), "AliqIcmsPdv");
    btIcmsPorEmpresa = m.Botao(QStringLiteral("Icms por Empresa"), "btIcmsPorEmpresa");
    btIcmsPorEmpresa->setToolTip(QStringLiteral("Icms por Empresa"));
    for (int i = 0; i < 2; ++i) {
        m.NovaLinha();
        SegmentoIcms(m, kSegmentos[i]);
    }
    m.NovaLinha();
    static const char* const tipos[] = {"ChbME", "ChbEPP", "ChbMPR", "ChbPRPP", "ChbPR", "ChbCredPresumido"};
    static const char* const textos[] = {"ME", "EPP", "MPR", "PRPP", "PR", "Optante cred. presumido"};
    for (int i = 0; i < 6; ++i) {
        TipoDiversos[i] = m.Marca(QString::fromLatin1(textos[i]), tipos[i]);
        m_tributosPorRegiao << TipoDiversos[i];
    }
    m.NovaLinha();
    SegmentoIcms(m, kSegmentos[3]);
    BtOutrasTribut = m.Botao(QStringLiteral("..."), "BtOutrasTribut");
    BtOutrasTribut->setToolTip(QStringLiteral("Outras Tributações para seguimento específico"));
    m.NovaLinha();
    {
        auto* lb = new QLabel(QStringLiteral("Icms para Pessoa Física(Exceto Produtor Rural)"), DadosPrinc);
        m.grade->addWidget(lb, m.linha, 0, 1, 6);
        m.NovaLinha();
    }
    SegmentoIcms(m, kSegmentos[2]);
    m.NovaLinha();
    CstPis = m.Texto(QStringLiteral("CST PIS"), "CstPis", 2);
    AliqPis = m.Numero(QStringLiteral("Alíq. PIS"), "AliqPis");
    CstCofins = m.Texto(QStringLiteral("CST COFINS"), "CstCofins", 2);
    AliqCofins = m.Numero(QStringLiteral("Alíq. COFINS"), "AliqCofins");
    ckPisSt = m.Marca(QStringLiteral("PIS ST"), "ckPisSt");
    ckCofinsSt = m.Marca(QStringLiteral("COFINS ST"), "ckCofinsSt");
    CodCsosn = m.Texto(QStringLiteral("CSOSN"), "CodCsosn", 4);
    SoDigitos(CodCsosn);
    m.NovaLinha();
    CriaOutrasTributacoes(m);
}

// "Outras Tributações": a second special segment, hidden until asked for.
void TFCdProd::CriaOutrasTributacoes(TMontaPagina& m)
{
    BtOutrasTrib = new QGroupBox(QStringLiteral("Outras Tributações"), DadosPrinc);
    BtOutrasTrib->setObjectName(QStringLiteral("BtOutrasTrib"));
    m.grade->addWidget(BtOutrasTrib, m.linha, 0, 1, 12);
    BtOutrasTrib->hide();
    {
        TMontaPagina o(BtOutrasTrib);
        SegmentoIcmDiversos = o.Texto(QStringLiteral("Segmento:"), "SegmentoIcmDiversos", 3);
        MostraIcmSegDiversos = o.SoLeitura("MostraIcmSegDiversos");
        m_segmentosTributos << qMakePair(SegmentoIcmDiversos, MostraIcmSegDiversos);
        BotaoTelaTributos(o, QStringLiteral("Inclui Segmento"), "BtIncluiSegmentoDiversos", QStringLiteral("TCdSegm"));
        o.NovaLinha();
        auto* a = o.Numero(QStringLiteral("Aliq. Icms:"), "AliqIcmsDiversos2");
        auto* b = o.Numero(QStringLiteral("Base Icms:"), "BaseIcmsDiversos2");
        QLineEdit* c = o.Texto(QStringLiteral("Cód. Tribut."), "CodTributDiversos2", 3);
        SoDigitos(c);
        QLineEdit* msg = MensagemTributaria(o, QStringLiteral("Mensagem:"), "MensagemDiversos2", "MostraMensagemDiversos2",
                                  "BtIncluiMensagemDiversos2");
        SbVoltar = o.Botao(QStringLiteral("<"), "SbVoltar");
        SbVoltar->setToolTip(QStringLiteral("Voltar para Tributações normais"));
        m_colunasTributos << qMakePair(QStringLiteral("SEGMENTOICMDIVERSOS"), static_cast<QWidget*>(SegmentoIcmDiversos))
                          << qMakePair(QStringLiteral("ALIQICMSDIVERSOS2"), static_cast<QWidget*>(a))
                          << qMakePair(QStringLiteral("BASEICMSDIVERSOS2"), static_cast<QWidget*>(b))
                          << qMakePair(QStringLiteral("CODTRIBUTDIVERSOS2"), static_cast<QWidget*>(c))
                          << qMakePair(QStringLiteral("MENSAGEMDIVERSOS2"), static_cast<QWidget*>(msg));
        m_segmentosIcms << TSegmentoIcmsTela{a, b, c};
        m_tributosPorRegiao << SegmentoIcmDiversos << a << b << c << msg;
    }
    connect(BtOutrasTribut, &QPushButton::clicked, this, [this] {
        BtOutrasTrib->show();
        BtOutrasTrib->raise();
        BtOutrasTribut->hide();
        if (SegmentoIcmDiversos->isEnabled())
            SegmentoIcmDiversos->setFocus();
    });
    connect(SbVoltar, &QPushButton::clicked, this, [this] {
        BtOutrasTrib->hide();
        BtOutrasTribut->show();
    });
}

// Page "Substituição Tributária".
void TFCdProd::CriaSubstituicaoTributaria(const QString& regiao)
{
    TMontaPagina st(SubstTribut);
    struct Saida {
        const char* marca;
        const char* base;
        const char* icms;
        const char* sufixo;
        const char* titulo;
        const char* aviso; // a line above the row (none when empty)
    };
    static const Saida saidas[] = {
        {"SubsTribSaida", "PercBaseSubsTribSaida", "PercIcmsSubsTribSaida", "", "", ""},
        {"SubsTribSaidaReg1", "PercBaseSubsTribSaidaReg1", "PercIcmsSubsTribSaidaReg1", "R1",
         "Icms Subs. Tribut. Saída Reg. 01", ""},
        {"SubsTribSaidaReg2", "PercBaseSubsTribSaidaReg2", "PercIcmsSubsTribSaidaReg2", "R2",
         "Icms Subs. Tribut. Saída Reg. 02", ""},
        {"SubsTribSaidaPF", "PercBaseSubsTribSaidaPF", "PercIcmsSubsTribSaidaPF", "R3", "Icms Subs. Tribut. Saída (PF)",
         "Icms para Pessoa Física(Exceto Produtor Rural) - Dentro Estado"},
        {"SubsTribSaidaPFFora", "PercBaseSubsTribSaidaPFFora", "PercIcmsSubsTribSaidaPFFora", "R4",
         "Icms Subs. Tribut. Saída (PF)", "Icms para Pessoa Física(Exceto Produtor Rural) - Fora Estado"},
    };
    for (const Saida& s : saidas) {
        const QString suf = QString::fromLatin1(s.sufixo);
        if (*s.aviso) {
            st.grade->addWidget(new QLabel(QString::fromUtf8(s.aviso), SubstTribut), st.linha, 0, 1, 6);
            st.NovaLinha();
        }
        QCheckBox* marca = st.Marca(QString::fromUtf8(s.titulo), s.marca);
        auto* base = st.Numero(QStringLiteral("% Base ST"), s.base, 4);
        auto* icms = st.Numero(QStringLiteral("% Icms ST"), s.icms, 4);
        m_colunasTributos << qMakePair(QStringLiteral("SUBSTRIBSAIDA") + suf, static_cast<QWidget*>(marca))
                          << qMakePair(QStringLiteral("PERCBASESUBSTRIBSAIDA") + suf, static_cast<QWidget*>(base))
                          << qMakePair(QStringLiteral("PERCICMSSUBSTRIBSAIDA") + suf, static_cast<QWidget*>(icms));
        connect(marca, &QCheckBox::clicked, this, [marca, base, icms](bool marcado) {
            for (QWidget* w : {static_cast<QWidget*>(base), static_cast<QWidget*>(icms)}) {
                w->setEnabled(marcado && marca->isEnabled());
                if (auto* l = w->parentWidget()->findChild<QLabel*>(QStringLiteral("Lb") + w->objectName()))
                    l->setEnabled(w->isEnabled());
            }
            if (!marcado) {
                base->SetValor(0);
                icms->SetValor(0);
            }
        });
        if (suf.isEmpty()) {
            SegmSubTrib = st.Texto(QStringLiteral("Segmento ST ") + regiao, "SegmSubTrib", 3);
            MostraSegmSubTrib = st.SoLeitura("MostraSegmSubTrib");
            m_segmentosTributos << qMakePair(SegmSubTrib, MostraSegmSubTrib);
            BotaoTelaTributos(st, QStringLiteral("Inclui Segmento"), "BtIncluiSegmSubTrib", QStringLiteral("TCdSegm"));
            m_colunasTributos << qMakePair(QStringLiteral("CODSEGMENTOSUBTRIBSAIDA"), static_cast<QWidget*>(SegmSubTrib));
        }
        st.NovaLinha();
    }
    PercIcmMargemLucro = st.Numero(QStringLiteral("% Icms s/ Margem de Lucro:"), "PercIcmMargemLucro");
    AliqInternaIcmLucro = st.Numero(QStringLiteral("Aliq Interna (Icm s/Lucro):"), "AliqInternaIcmLucro");
    SegmentoIcmLucro = st.Texto(QStringLiteral("Segmento Lc"), "SegmentoIcmLucro", 3);
    MostraSegIcmLucro = st.SoLeitura("MostraSegIcmLucro");
    m_segmentosTributos << qMakePair(SegmentoIcmLucro, MostraSegIcmLucro);
    BotaoTelaTributos(st, QStringLiteral("Inclui Segmento"), "BtIncluiSegmentoIcmLucro", QStringLiteral("TCdSegm"));
    m_colunasTributos << qMakePair(QStringLiteral("PERCICMMARGEMLUCRO"), static_cast<QWidget*>(PercIcmMargemLucro))
                      << qMakePair(QStringLiteral("ALIQINTERNAICMLUCRO"), static_cast<QWidget*>(AliqInternaIcmLucro))
                      << qMakePair(QStringLiteral("SEGMENTOICMLUCRO"), static_cast<QWidget*>(SegmentoIcmLucro));
    m_tributosPorRegiao << PercIcmMargemLucro << AliqInternaIcmLucro << SegmentoIcmLucro;
    const bool margem = Param(QStringLiteral("PARAFAT"), QStringLiteral("USARICMLUCROPRODUTO")) == QLatin1String("S");
    for (QWidget* w : SubstTribut->findChildren<QWidget*>())
        if (w->objectName().contains(QLatin1String("IcmLucro")) || w->objectName().contains(QLatin1String("IcmMargemLucro")))
            w->setVisible(margem);
    connect(PercIcmMargemLucro, &QLineEdit::editingFinished, this, [this] {
        const bool usa = PercIcmMargemLucro->Valor() > 0 && PercIcmMargemLucro->isEnabled();
        for (QWidget* w : {static_cast<QWidget*>(AliqInternaIcmLucro), static_cast<QWidget*>(SegmentoIcmLucro)})
            w->setEnabled(usa);
        if (usa)
            AliqInternaIcmLucro->setFocus();
    });
    // Entering the tab starts on "Dados Principais".
    connect(PageProdutos, &QTabWidget::currentChanged, this, [this] {
        if (PageProdutos->currentWidget() != DadosTributarios)
            return;
        DadosTrib->setCurrentWidget(DadosPrinc);
        if (AliqISS->isEnabled())
            AliqISS->setFocus();
        else if (CodClasFis->isEnabled())
            CodClasFis->setFocus();
    });
    connect(DadosTrib, &QTabWidget::currentChanged, this, [this] {
        if (DadosTrib->currentWidget() == SubstTribut)
            SubstTributShow();
    });
}

// Page "Outros": the default output CFOPs.
void TFCdProd::CriaCfopPadrao()
{
    TMontaPagina ou(Outros);
    auto* grupo = new QGroupBox(QStringLiteral("CFOP Padrão para Saída"), Outros);
    ou.grade->addWidget(grupo, 0, 0);
    ou.grade->setRowStretch(1, 1);
    ou.grade->setColumnStretch(1, 1);
    {
        TMontaPagina g(grupo);
        CFOPDentroUF = g.Texto(QStringLiteral("Para Dentro do Estado"), "CFOPDentroUF", 4);
        CFOPForaUF = g.Texto(QStringLiteral("Para Fora do Estado"), "CFOPForaUF", 4);
        for (QLineEdit* e : {CFOPDentroUF, CFOPForaUF})
            SoDigitos(e);
    }
    const bool cfop = Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV")) == QLatin1String("S");
    DadosTrib->setTabVisible(DadosTrib->indexOf(Outros), cfop);
    btIcmsPorEmpresa->setVisible(Param(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA")) == QLatin1String("S"));
    m_botoesTributos << btIcmsPorEmpresa;
}

// Leaving the tax fields: lookups, padding and where the focus goes next.
void TFCdProd::LigaSaidasTributos()
{
    for (const auto& [edit, mostra] : std::as_const(m_mensagensTributos)) {
        QLineEdit* e = edit;
        QLineEdit* d = mostra;
        if (e != Mensagem00)
            AoSair(e, [this, e, d] { return MensagemTributariaExit(e, d); });
    }
    for (const TSegmentoIcmsTela& seg : std::as_const(m_segmentosIcms)) {
        QLineEdit* cst = seg.cst;
        AoSair(cst, [cst] {
            if (!cst->text().trimmed().isEmpty())
                cst->setText(ZeroEsquerda(cst->text().trimmed(), 3));
            return true;
        });
    }
    for (const auto& [edit, mostra] : std::as_const(m_segmentosTributos)) {
        QLineEdit* e = edit;
        QLineEdit* d = mostra;
        AoSair(e, [this, e, d] { return SegmentoExit(e, d); });
        connect(e, &QLineEdit::textChanged, d, [d](const QString& t) {
            if (t.trimmed().isEmpty())
                d->clear();
        });
    }
    AoSair(CodClasFis, [this] { return CodClasFisExit2(); });
    AoSair(CodTribut00, [this] { return CTExit2(); });
    AoSair(Mensagem00, [this] { return Mensagem00Exit2(); });
    AoSair(CodCsosn, [this] { return FValidaCsosn(); });
    AoSair(CFOPDentroUF, [this] { return FValidaCfop(CFOPDentroUF, QStringLiteral("5")); });
    // A valid out-of-state CFOP goes on to the supplier data.
    auto vaiParaFornecedores = [this] {
        PageProdutos->setCurrentWidget(Precos);
        if (CodFabric->isEnabled())
            CodFabric->setFocus();
    };
    AoSair(CFOPForaUF, [this, vaiParaFornecedores] {
        if (!FValidaCfop(CFOPForaUF, QStringLiteral("6")))
            return false;
        vaiParaFornecedores();
        return true;
    });
    // The end of the substitution page goes on to the default CFOPs when they are in use,
    // else to the supplier data.
    auto aposSubstituicao = [this, vaiParaFornecedores] {
        if (DadosTrib->isTabVisible(DadosTrib->indexOf(Outros))) {
            DadosTrib->setCurrentWidget(Outros);
            if (CFOPDentroUF->isEnabled())
                CFOPDentroUF->setFocus();
        } else
            vaiParaFornecedores();
    };
    auto usaSaida = [this] {
        return Param(QStringLiteral("PARACAD"), QStringLiteral("SUBSTRIBSAIDA")) == QLatin1String("S");
    };
    AoSair(PercIcmMargemLucro, [this, aposSubstituicao, usaSaida] {
        if (PercIcmMargemLucro->Valor() == 0 && usaSaida())
            aposSubstituicao();
        return true;
    });
    AoSair(MostraSegIcmLucro, [aposSubstituicao, usaSaida] {
        if (usaSaida())
            aposSubstituicao();
        return true;
    });
    // The out-of-state box for individuals: checked goes on to its base, unchecked ends the page.
    if (auto* marcaFora = SubstTribut->findChild<QCheckBox*>(QStringLiteral("SubsTribSaidaPFFora"))) {
        auto* baseFora = SubstTribut->findChild<QWidget*>(QStringLiteral("PercBaseSubsTribSaidaPFFora"));
        m_enterMarcas.insert(marcaFora, [this, marcaFora, baseFora, aposSubstituicao, usaSaida] {
            if (marcaFora->isChecked() && baseFora && baseFora->isEnabled())
                baseFora->setFocus();
            else if (!marcaFora->isChecked() && usaSaida())
                aposSubstituicao();
            else
                focusNextChild();
        });
        marcaFora->installEventFilter(this);
    }
    if (auto* icmsFora = SubstTribut->findChild<QWidget*>(QStringLiteral("PercIcmsSubsTribSaidaPFFora")))
        AoSair(icmsFora, [this, aposSubstituicao] {
            if (!PercIcmMargemLucro->isVisibleTo(SubstTribut) || !PercIcmMargemLucro->isEnabled())
                aposSubstituicao();
            return true;
        });
}

// Values that exclude or limit each other, and the ICMS per company.
void TFCdProd::LigaValoresTributos()
{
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
        TColTributIcmsEmpresa lista = TColTributIcmsEmpresa::DeLinhas(m_icmsEmpresa, CodProd->text().trimmed());
        auto* dialogo = new TFCadIcmsProdutoEmpresa(this);
        dialogo->FEditaIcmsEmpresa(lista, CodProd->text().trimmed());
        m_icmsEmpresa = lista.Linhas();
    });
    connect(SubsTrib, &QCheckBox::toggled, this, [this](bool marcado) {
        LucroSubsTrib->setEnabled(marcado && SubsTrib->isEnabled());
    });
}
