// Product register: the page "Dados Tributários".
#include "registers/products/FCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"
#include "registers/products/icms/TributacaoIcmsEmpresa.h"

#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tribprod {

// Builds a numeric field definition: a UTF-8 caption, a Latin-1 object name and an optional
// column, with `casas` defaulting to 2. Rows that name a column, such as "ALIQICMSREG01", are the
// ones collected into `m_colunasTributos` by `CriaTributosPrincipais`.
TDefCampo Taxa(const char* rotulo, const char* nome, int casas = 2, const char* coluna = "")
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome), QString::fromLatin1(coluna)).Numerico(casas);
}

// A text code field limited to `tamanho` characters and forced to upper case. The caption is read
// as UTF-8, the name and column as Latin-1.
TDefCampo Codigo(const char* rotulo, const char* nome, int tamanho, const char* coluna = "")
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome), QString::fromLatin1(coluna))
        .Tamanho(tamanho)
        .Maiusculas();
}

// Built on `Codigo`, so a digits-only field keeps the same length limit and upper-case setting and
// adds `SoDigitos` on top.
TDefCampo Digitos(const char* rotulo, const char* nome, int tamanho, const char* coluna = "")
{
    return Codigo(rotulo, nome, tamanho, coluna).SoDigitos();
}

// The description of a code, shown beside it.
TDefCampo Descricao(const char* nome) { return TDefCampo(QString(), QString::fromLatin1(nome)).SoLeitura(); }

// When `dica` is null the tooltip repeats the caption, so "Inclui Classificação" shows its own
// caption as the tip. The "..." and "<" buttons pass a real description instead. `SemFoco` is
// applied to every button built here.
TDefBotao BotaoTrib(const char* texto, const char* nome, const char* dica = nullptr)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome))
        .Dica(QString::fromUtf8(dica ? dica : texto))
        .SemFoco();
}

TDefCaixa MarcaTrib(const char* texto, const char* nome)
{
    return TDefCaixa(QString::fromUtf8(texto), QString::fromLatin1(nome));
}

// Page "Dados Principais", row by row ("%1": the branch's region). Each
// ICMS segment: rate, base, tax code and message, with their columns.
const TItemPagina kLinhaIpi[] = {
    {Taxa("Aliq. ISS:", "AliqISS")},
    {Codigo("Classificação Fiscal", "CodClasFis", 3)},
    {BotaoTrib("Inclui Classificação", "BtIncluiClassificacao")},
    {Codigo("Gênero", "CodGeneroItem", 2)},
    {Taxa("IPI %", "AliqIPI")},
    {Taxa("Valor IPI", "ValorIPI")},
};
// `LigaValoresTributos` enables `LucroSubsTrib` only while `SubsTrib` is checked.
const TItemPagina kLinhaSubsTrib[] = {
    {MarcaTrib("Icms Subs. Tribut. Ent.", "SubsTrib")},
    {Taxa("Lucro ST %", "LucroSubsTrib", 4)},
    {Taxa("IVA %", "PercIVA")},
};
// The "%1" captions in this row get the branch's region inserted by `CriaPaginaTributos` once all
// pages exist. Unlike the rows for Reg. 01 onwards, this row names no columns, and its tax code
// comes first.
const TItemPagina kLinhaReg00[] = {
    {Digitos("Cód. Tribut. %1", "CodTribut00", 3)},
    {Taxa("Aliq. Icms %1", "AliqIcmsReg00")},
    {Taxa("Base Icms %1", "BaseIcmsReg00", 5)},
    {Codigo("Mensagem %1", "Mensagem00", 3)},
    {Descricao("MostraMensagem00")},
    {BotaoTrib("Inclui Mensagem Tributária", "BtIncluiMensagem00")},
    {Taxa("Aliq. Icms ECF", "AliqIcmsPdv")},
    {BotaoTrib("Icms por Empresa", "btIcmsPorEmpresa")},
};
// The item codes of the state fiscal file, shown only where it is sent.
const TItemPagina kLinhaPortaria[] = {
    {Codigo("REA - Dentro Uf:", "ItemPortaria790", 2)},
    {Codigo("REA - Fora Uf:", "ItemPortariaForaUF", 2)},
};
// Nothing here is assigned to a member. `ListaControlesTributos` later reaches these fields by
// object name through `kSegmentosIcmsTrib` and `kMensagensTrib`.
const TItemPagina kLinhaReg01[] = {
    {Taxa("Aliq. Icms Reg. 01", "AliqIcmsReg01", 2, "ALIQICMSREG01")},
    {Taxa("Base Icms Reg. 01", "BaseIcmsReg01", 5, "BASEICMSREG01")},
    {Digitos("Cód. Tribut. Reg. 01", "CodTribut01", 3, "CODTRIBUT01")},
    {Codigo("Mensagem Reg. 01", "Mensagem01", 3, "MENSAGEM01")},
    {Descricao("MostraMensagem01")},
    {BotaoTrib("Inclui Mensagem Tributária", "BtIncluiMensagem01")},
};
const TItemPagina kLinhaReg02[] = {
    {Taxa("Aliq. Icms Reg. 02", "AliqIcmsReg02", 2, "ALIQICMSREG02")},
    {Taxa("Base Icms Reg. 02", "BaseIcmsReg02", 5, "BASEICMSREG02")},
    {Digitos("Cód. Tribut. Reg. 02", "CodTribut02", 3, "CODTRIBUT02")},
    {Codigo("Mensagem Reg. 02", "Mensagem02", 3, "MENSAGEM02")},
    {Descricao("MostraMensagem02")},
    {BotaoTrib("Inclui Mensagem Tributária", "BtIncluiMensagem02")},
};
// The order here must match the name list and the `TipoDiversos[0..5]` slots passed to
// `AtribuiDeclarados`. For example, "ChbPR" lands in `TipoDiversos[4]`.
const TItemPagina kLinhaTiposDiversos[] = {
    {MarcaTrib("ME", "ChbME")},   {MarcaTrib("EPP", "ChbEPP")}, {MarcaTrib("MPR", "ChbMPR")},
    {MarcaTrib("PRPP", "ChbPRPP")}, {MarcaTrib("PR", "ChbPR")},
    {MarcaTrib("Optante cred. presumido", "ChbCredPresumido")},
};
// The "..." button at the end hides itself and shows the hidden "Outras Tributações" group built
// at the end of `CriaTributosPrincipais`.
const TItemPagina kLinhaDiversos[] = {
    {Taxa("Aliq. Icms", "AliqIcmsDiversos", 2, "ALIQICMSDIVERSOS")},
    {Taxa("Base Icms", "BaseIcmsDiversos", 5, "BASEICMSDIVERSOS")},
    {Digitos("Cód. Tribut.", "CodTributDiversos", 3, "CODTRIBUTDIVERSOS")},
    {Codigo("Mensagem", "MensagemDiversos", 3, "MENSAGEMDIVERSOS")},
    {Descricao("MostraMensagemDiversos")},
    {BotaoTrib("Inclui Mensagem Tributária", "BtIncluiMensagemDiversos")},
    {BotaoTrib("...", "BtOutrasTribut", "Outras Tributações para seguimento específico")},
};
// A caption-only row that heads the Reg. 03 (individuals) row below it.
const TItemPagina kLinhaAvisoPF[] = {
    {TDefRotulo(QStringLiteral("LbIcmsPessoaFisica"), QStringLiteral("Icms para Pessoa Física(Exceto Produtor Rural)")),
     {-1, 0},
     6},
};
const TItemPagina kLinhaReg03[] = {
    {Taxa("Aliq. Icms PF", "AliqIcmsReg03", 2, "ALIQICMSREG03")},
    {Taxa("Base Icms", "BaseIcmsReg03", 5, "BASEICMSREG03")},
    {Digitos("Cód. Tribut.", "CodTribut03", 3, "CODTRIBUT03")},
    {Codigo("Mensagem PF", "Mensagem03", 3, "MENSAGEM03")},
    {Descricao("MostraMensagem03")},
    {BotaoTrib("Inclui Mensagem Tributária", "BtIncluiMensagem03")},
};
// `LigaValoresTributos` zero-fills the two CSTs to 2 digits on exit. `CodCsosn` is checked by
// `FValidaCsosn` through `SaidasTributos`.
const TItemPagina kLinhaPisCofins[] = {
    {Codigo("CST PIS", "CstPis", 2)},
    {Taxa("Alíq. PIS", "AliqPis")},
    {Codigo("CST COFINS", "CstCofins", 2)},
    {Taxa("Alíq. COFINS", "AliqCofins")},
    {MarcaTrib("PIS ST", "ckPisSt")},
    {MarcaTrib("COFINS ST", "ckCofinsSt")},
    {Digitos("CSOSN", "CodCsosn", 4)},
};
// "Outras Tributações": a second special segment, hidden until asked for.
const TItemPagina kLinhaSegmentoDiversos2[] = {
    {Codigo("Segmento:", "SegmentoIcmDiversos", 3, "SEGMENTOICMDIVERSOS")},
    {Descricao("MostraIcmSegDiversos")},
    {BotaoTrib("Inclui Segmento", "BtIncluiSegmentoDiversos")},
};
// Declared inside the hidden group. Its "<" button hides the group and brings back the "..."
// button.
const TItemPagina kLinhaDiversos2[] = {
    {Taxa("Aliq. Icms:", "AliqIcmsDiversos2", 2, "ALIQICMSDIVERSOS2")},
    {Taxa("Base Icms:", "BaseIcmsDiversos2", 2, "BASEICMSDIVERSOS2")},
    {Digitos("Cód. Tribut.", "CodTributDiversos2", 3, "CODTRIBUTDIVERSOS2")},
    {Codigo("Mensagem:", "MensagemDiversos2", 3, "MENSAGEMDIVERSOS2")},
    {Descricao("MostraMensagemDiversos2")},
    {BotaoTrib("Inclui Mensagem Tributária", "BtIncluiMensagemDiversos2")},
    {BotaoTrib("<", "SbVoltar", "Voltar para Tributações normais")},
};

// Page "Outros": the default output CFOPs.
const TItemPagina kCfopPadrao[] = {
    {Digitos("Para Dentro do Estado", "CFOPDentroUF", 4)},
    {Digitos("Para Fora do Estado", "CFOPForaUF", 4)},
};

// The buttons that open a register beside the page.
const struct {
    // Object name of a button on the tax page, looked up under `DadosTributarios`.
    const char* botao;
    // Class name handed to `AbreTela` when that button is clicked.
    const char* classe;
} kBotoesTelaTrib[] = {
    {"BtIncluiClassificacao", "TFCdClasFi"},  {"BtIncluiMensagem00", "TFCdMenTb"},
    {"BtIncluiMensagem01", "TFCdMenTb"},      {"BtIncluiMensagem02", "TFCdMenTb"},
    {"BtIncluiMensagemDiversos", "TFCdMenTb"}, {"BtIncluiMensagem03", "TFCdMenTb"},
    {"BtIncluiSegmentoDiversos", "TCdSegm"},  {"BtIncluiMensagemDiversos2", "TFCdMenTb"},
    {"BtIncluiSegmSubTrib", "TCdSegm"},       {"BtIncluiSegmentoIcmLucro", "TCdSegm"},
};
// Tax message codes and their descriptions, 00 first.
const char* const kMensagensTrib[][2] = {
    {"Mensagem00", "MostraMensagem00"},        {"Mensagem01", "MostraMensagem01"},
    {"Mensagem02", "MostraMensagem02"},        {"MensagemDiversos", "MostraMensagemDiversos"},
    {"Mensagem03", "MostraMensagem03"},        {"MensagemDiversos2", "MostraMensagemDiversos2"},
};
// Segment codes and their descriptions.
const char* const kSegmentosTrib[][2] = {
    {"SegmentoIcmDiversos", "MostraIcmSegDiversos"},
    {"SegmSubTrib", "MostraSegmSubTrib"},
    {"SegmentoIcmLucro", "MostraSegIcmLucro"},
};
// The other ICMS segments: rate, base, tax code and message.
const char* const kSegmentosIcmsTrib[][4] = {
    {"AliqIcmsReg01", "BaseIcmsReg01", "CodTribut01", "Mensagem01"},
    {"AliqIcmsReg02", "BaseIcmsReg02", "CodTribut02", "Mensagem02"},
    {"AliqIcmsDiversos", "BaseIcmsDiversos", "CodTributDiversos", "MensagemDiversos"},
    {"AliqIcmsReg03", "BaseIcmsReg03", "CodTribut03", "Mensagem03"},
    {"AliqIcmsDiversos2", "BaseIcmsDiversos2", "CodTributDiversos2", "MensagemDiversos2"},
};

// Page "Substituição Tributária": the output substitution by customer kind.
const struct {
    // Object name of the row's checkbox.
    const char* marca;
    // Object name of the row's "% Base ST" field.
    const char* base;
    // Object name of the row's "% Icms ST" field.
    const char* icms;
    // Appended to the column names. For example, "R1" gives SUBSTRIBSAIDAR1,
    // PERCBASESUBSTRIBSAIDAR1 and PERCICMSSUBSTRIBSAIDAR1. Only the first row has no suffix, and
    // only that row also gets the ST segment field.
    const char* sufixo;
    // Caption of the row's checkbox.
    const char* titulo;
    const char* aviso; // a line above the row (none when empty)
} kSaidasSubstituicao[] = {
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

} // namespace tribprod

// The three inner pages are created before their builders run, because each builder fills a page
// widget stored here. The order of the calls after that matters. `ListaControlesTributos` looks up
// by name widgets made by all three builders, including `PercIcmMargemLucro` from the substitution
// page. `LigaSaidasTributos` in turn walks the lists that `ListaControlesTributos` fills.
void TFCdProd::CriaPaginaTributos()
{
    DadosTributarios = new QWidget;
    DadosTributarios->setObjectName(QStringLiteral("DadosTributarios"));
    // The "&" before "T" gives the tab its Alt mnemonic.
    PageProdutos->addTab(DadosTributarios, QStringLiteral("Dados &Tributários"));
    auto* lt = new QVBoxLayout(DadosTributarios);
    DadosTrib = new QTabWidget(DadosTributarios);
    DadosTrib->setObjectName(QStringLiteral("DadosTrib"));
    lt->addWidget(DadosTrib);
    // Creates an empty named page and appends it to the inner tab widget, so tab order follows
    // call order.
    auto pagina = [this](const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        DadosTrib->addTab(w, titulo);
        return w;
    };
    DadosPrinc = pagina("DadosPrinc", QStringLiteral("Dados Principais"));
    SubstTribut = pagina("SubstTribut", QStringLiteral("Substituição Tributária"));
    Outros = pagina("Outros", QStringLiteral("Outros"));
    // The region is read once. It feeds both the "%1" captions and the "Segmento ST" caption on
    // the substitution page.
    const QString regiao = Param(QStringLiteral("PARAFAT"), QStringLiteral("REGIAO00"));
    CriaTributosPrincipais();
    CriaSubstituicaoTributaria(regiao);
    CriaCfopPadrao();
    // The captions that name the branch's region.
    for (QLabel* l : DadosTributarios->findChildren<QLabel*>())
        if (l->text().contains(QLatin1String("%1")))
            l->setText(l->text().arg(regiao));
    // This has to follow all three builders and come before `LigaSaidasTributos`, which reads the
    // lists it fills.
    ListaControlesTributos();
    LigaSaidasTributos();
    LigaValoresTributos();
}

// Page "Dados Principais".
void TFCdProd::CriaTributosPrincipais()
{
    using namespace tribprod;
    // `m` lays the page out row by row. Through `colunas` it also records each declared control's
    // column, which is read back only after the last row and the group are declared.
    TDeclaraPagina m(DadosPrinc);
    TColunasDeclaradas colunas;
    m.colunas = &colunas;
    // Declares one row and then starts the next one, returning the widgets made so that
    // `ATRIBUI_DECLARADOS` can pick the listed members out of them.
    auto linha = [&m](std::span<const TItemPagina> itens) {
        const QList<QWidget*> feitos = m.Declara(itens);
        m.NovaLinha();
        return feitos;
    };
    // Buttons such as `BtIncluiClassificacao` are not taken here. `ListaControlesTributos` finds
    // them by name.
    ATRIBUI_DECLARADOS(linha(kLinhaIpi), AliqISS, CodClasFis, CodGeneroItem, AliqIPI, ValorIPI);
    ATRIBUI_DECLARADOS(linha(kLinhaSubsTrib), SubsTrib, LucroSubsTrib, PercIVA);
    ATRIBUI_DECLARADOS(linha(kLinhaReg00), CodTribut00, AliqIcmsReg00, BaseIcmsReg00, Mensagem00, MostraMensagem00,
                      AliqIcmsPdv, btIcmsPorEmpresa);
    ATRIBUI_DECLARADOS(linha(kLinhaPortaria), ItemPortaria790, ItemPortariaForaUF);
    // Each field's label is found anywhere on the form as "Lb" plus the field's name, renamed to
    // the name in the pair, and hidden together with its field. If no such label exists, only the
    // field is hidden. Nothing in this file shows these fields again.
    for (const auto& [campo, rotulo] : {std::pair{ItemPortaria790, "LbPortaria29399"}, std::pair{ItemPortariaForaUF, "lblPortariaForaUF"}}) {
        if (auto* l = findChild<QLabel*>(QStringLiteral("Lb") + campo->objectName())) {
            l->setObjectName(QString::fromLatin1(rotulo));
            l->hide();
        }
        campo->hide();
    }
    // Assigned to no member; these rows are reached by name later.
    linha(kLinhaReg01);
    linha(kLinhaReg02);
    AtribuiDeclarados(linha(kLinhaTiposDiversos), {"ChbME", "ChbEPP", "ChbMPR", "ChbPRPP", "ChbPR", "ChbCredPresumido"}, TipoDiversos[0], TipoDiversos[1], TipoDiversos[2], TipoDiversos[3],
                      TipoDiversos[4], TipoDiversos[5]);
    // Only the "..." button is taken from this row. The other fields are found by name in
    // `ListaControlesTributos`.
    ATRIBUI_DECLARADOS(linha(kLinhaDiversos), BtOutrasTribut);
    linha(kLinhaAvisoPF);
    linha(kLinhaReg03);
    ATRIBUI_DECLARADOS(linha(kLinhaPisCofins), CstPis, AliqPis, CstCofins, AliqCofins, ckPisSt, ckCofinsSt, CodCsosn);

    // The group sits on the current grid row from column 0, spanning one row and 12 columns. It
    // starts hidden until "..." is clicked.
    QGroupBox* outras = nullptr;
    TDeclaraPagina o = m.Grupo(QStringLiteral("Outras Tributações"), QStringLiteral("BtOutrasTrib"), {m.linha, 0, 1, 12},
                               &outras);
    BtOutrasTrib = outras;
    BtOutrasTrib->hide();
    ATRIBUI_DECLARADOS(o.Declara(kLinhaSegmentoDiversos2), SegmentoIcmDiversos, MostraIcmSegDiversos);
    o.NovaLinha();
    ATRIBUI_DECLARADOS(o.Declara(kLinhaDiversos2), SbVoltar);
    // The substitution page appends its own pairs afterwards, because `CriaSubstituicaoTributaria`
    // runs after this method.
    for (const TColunasDeclaradas::TColuna& c : colunas.Lista())
        m_colunasTributos << qMakePair(c.coluna, c.controle);
    // `raise` puts the group above its sibling widgets so it covers whatever shares its place in
    // the grid. Focus moves only when the segment field is enabled.
    connect(BtOutrasTribut, &QPushButton::clicked, this, [this] {
        BtOutrasTrib->show();
        BtOutrasTrib->raise();
        BtOutrasTribut->hide();
        if (SegmentoIcmDiversos->isEnabled())
            SegmentoIcmDiversos->setFocus();
    });
    // Hiding the group does not clear its fields, so its values stay as they were.
    connect(SbVoltar, &QPushButton::clicked, this, [this] {
        BtOutrasTrib->hide();
        BtOutrasTribut->show();
    });
}

// The tax page's lists: the buttons that open registers, the codes with
// their descriptions (cleared with the code) and the per-region controls.
void TFCdProd::ListaControlesTributos()
{
    using namespace tribprod;
    // Returns null when no `QLineEdit` with that name exists under `DadosTributarios`.
    auto edit = [this](const char* nome) { return DadosTributarios->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
    // Each table button opens its register by class name, with the name captured by value.
    // `btIcmsPorEmpresa` joins `m_botoesTributos` without a connection here, because its click is
    // handled in `LigaValoresTributos`.
    for (const auto& b : kBotoesTelaTrib) {
        auto* botao = DadosTributarios->findChild<QPushButton*>(QString::fromLatin1(b.botao));
        connect(botao, &QPushButton::clicked, this, [classe = QString::fromLatin1(b.classe)] { AbreTela(classe); });
        m_botoesTributos << botao;
    }
    m_botoesTributos << btIcmsPorEmpresa;
    // Pairs keep the table order, with Mensagem00 first.
    for (const auto& [codigo, mostra] : kMensagensTrib)
        m_mensagensTributos << qMakePair(edit(codigo), edit(mostra));
    for (const auto& [codigo, mostra] : kSegmentosTrib)
        m_segmentosTributos << qMakePair(edit(codigo), edit(mostra));
    // Emptying a code, including leaving only spaces, clears its description. Typing a code does
    // not fill the description; that is left to the exit handlers. The connection uses the
    // description as context, so it ends when that widget is destroyed.
    for (const auto& [codigo, mostra] : m_mensagensTributos + m_segmentosTributos) {
        mostra->setProperty("tag", 99);
        connect(codigo, &QLineEdit::textChanged, mostra, [d = mostra](const QString& t) {
            if (t.trimmed().isEmpty())
                d->clear();
        });
    }
    // Each ICMS segment keeps its rate and base cast to `TEditNumerico` and its tax code; the
    // message is not kept. `qobject_cast` yields null for a field of another type. All four fields
    // of the segment also go into `m_tributosPorRegiao`.
    for (const auto& s : kSegmentosIcmsTrib) {
        m_segmentosIcms << TSegmentoIcmsTela{qobject_cast<TEditNumerico*>(edit(s[0])),
                                             qobject_cast<TEditNumerico*>(edit(s[1])), edit(s[2])};
        for (const char* nome : s)
            m_tributosPorRegiao << edit(nome);
    }
    // The six `TipoDiversos` boxes and the margin and segment widgets from the substitution page
    // also count as per-region controls. This is why the substitution page must already be built
    // when this method runs.
    for (QCheckBox* c : TipoDiversos)
        m_tributosPorRegiao << c;
    m_tributosPorRegiao << SegmentoIcmDiversos << PercIcmMargemLucro << AliqInternaIcmLucro << SegmentoIcmLucro;
}

// Page "Substituição Tributária".
void TFCdProd::CriaSubstituicaoTributaria(const QString& regiao)
{
    using namespace tribprod;
    // `st` fills the substitution page's grid, with `st.linha` as the current row.
    TMontaPagina st(SubstTribut);
    // One row per customer kind. An optional notice spanning 6 columns comes first, then the
    // checkbox and its two rates. Each of the three widgets is paired with a column built from the
    // row's suffix.
    for (const auto& s : kSaidasSubstituicao) {
        const QString suf = QString::fromLatin1(s.sufixo);
        // Only the two rows for individuals carry a notice text.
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
        // `clicked` is emitted by user clicks, not by `setChecked`, so loading a value does not
        // run this. The two rates are enabled only while the box is checked and the box itself is
        // enabled. Their "Lb" labels under the same parent follow. Unchecking zeroes both rates.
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
        // Only the first row, the one with no suffix, gets the ST segment code, its description,
        // its register button and the column CODSEGMENTOSUBTRIBSAIDA.
        if (suf.isEmpty()) {
            SegmSubTrib = st.Texto(QStringLiteral("Segmento ST ") + regiao, "SegmSubTrib", 3);
            MostraSegmSubTrib = st.SoLeitura("MostraSegmSubTrib");
            st.Botao(BotaoTrib("Inclui Segmento", "BtIncluiSegmSubTrib"));
            m_colunasTributos << qMakePair(QStringLiteral("CODSEGMENTOSUBTRIBSAIDA"), static_cast<QWidget*>(SegmSubTrib));
        }
        st.NovaLinha();
    }
    PercIcmMargemLucro = st.Numero(QStringLiteral("% Icms s/ Margem de Lucro:"), "PercIcmMargemLucro");
    AliqInternaIcmLucro = st.Numero(QStringLiteral("Aliq Interna (Icm s/Lucro):"), "AliqInternaIcmLucro");
    SegmentoIcmLucro = st.Texto(QStringLiteral("Segmento Lc"), "SegmentoIcmLucro", 3);
    MostraSegIcmLucro = st.SoLeitura("MostraSegIcmLucro");
    st.Botao(BotaoTrib("Inclui Segmento", "BtIncluiSegmentoIcmLucro"));
    m_colunasTributos << qMakePair(QStringLiteral("PERCICMMARGEMLUCRO"), static_cast<QWidget*>(PercIcmMargemLucro))
                      << qMakePair(QStringLiteral("ALIQINTERNAICMLUCRO"), static_cast<QWidget*>(AliqInternaIcmLucro))
                      << qMakePair(QStringLiteral("SEGMENTOICMLUCRO"), static_cast<QWidget*>(SegmentoIcmLucro));
    // Any value other than exactly "S" hides every widget on this page whose name contains
    // "IcmLucro" or "IcmMargemLucro". That covers the three margin fields, `MostraSegIcmLucro`,
    // the segment button, and labels named after those fields.
    const bool margem = Param(QStringLiteral("PARAFAT"), QStringLiteral("USARICMLUCROPRODUTO")) == QLatin1String("S");
    for (QWidget* w : SubstTribut->findChildren<QWidget*>())
        if (w->objectName().contains(QLatin1String("IcmLucro")) || w->objectName().contains(QLatin1String("IcmMargemLucro")))
            w->setVisible(margem);
    // The internal rate and the segment are enabled only when the margin rate is above zero and
    // the margin field is enabled. When they are enabled, the cursor moves on to the internal
    // rate.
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
    // `SubstTributShow` runs each time the substitution tab becomes current.
    connect(DadosTrib, &QTabWidget::currentChanged, this, [this] {
        if (DadosTrib->currentWidget() == SubstTribut)
            SubstTributShow();
    });
}

// Page "Outros": the default output CFOPs.
void TFCdProd::CriaCfopPadrao()
{
    // Stretching grid row 1 and column 1 keeps the CFOP group in the top-left corner.
    TMontaPagina ou(Outros);
    TDeclaraPagina grupo = ou.Grupo(QStringLiteral("CFOP Padrão para Saída"), QString(), {0, 0});
    ou.grade->setRowStretch(1, 1);
    ou.grade->setColumnStretch(1, 1);
    ATRIBUI_DECLARADOS(grupo.Declara(tribprod::kCfopPadrao), CFOPDentroUF, CFOPForaUF);
    // The "Outros" tab is shown only when PARANF/IMPORTACFOPORCPDV is "S". `LigaSaidasTributos`
    // checks the same visibility to choose where the substitution page leads.
    const bool cfop = Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV")) == QLatin1String("S");
    DadosTrib->setTabVisible(DadosTrib->indexOf(Outros), cfop);
    // The ICMS-per-company button sits on "Dados Principais", but its visibility is set here from
    // PARACAD/TRIBUTACAOICMSEMPRESA.
    btIcmsPorEmpresa->setVisible(Param(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA")) == QLatin1String("S"));
}

// Each entry pairs a field with its exit handler, and `LigaSaidas` wires them. Because Mensagem00
// already has its handler here, the generic message loop in `LigaSaidasTributos` skips it.
const TFCdProd::TSaidaTela TFCdProd::SaidasTributos[3] = {
    {&TFCdProd::CodClasFis, &TFCdProd::CodClasFisExit2},
    {&TFCdProd::Mensagem00, &TFCdProd::Mensagem00Exit2},
    {&TFCdProd::CodCsosn, &TFCdProd::FValidaCsosn},
};

// Leaving the tax fields: lookups, padding and where the focus goes next.
void TFCdProd::LigaSaidasTributos()
{
    // `std::as_const` keeps the range-for from detaching the Qt container.
    for (const auto& [edit, mostra] : std::as_const(m_mensagensTributos)) {
        QLineEdit* e = edit;
        QLineEdit* d = mostra;
        // Mensagem00 already exits through `Mensagem00Exit2` in `SaidasTributos`.
        if (e != Mensagem00)
            AoSair(e, [this, e, d] { return MensagemTributariaExit(e, d); });
    }
    // Zero-fills the tax codes of Reg. 01, Reg. 02, Diversos, Reg. 03 and Diversos2 to 3 digits.
    // `CodTribut00` is not in this list; it exits through `CTExit2`.
    for (const TSegmentoIcmsTela& seg : std::as_const(m_segmentosIcms))
        ZerosAoSair(seg.cst, 3);
    for (const auto& [edit, mostra] : std::as_const(m_segmentosTributos)) {
        QLineEdit* e = edit;
        QLineEdit* d = mostra;
        AoSair(e, [this, e, d] { return SegmentoExit(e, d); });
    }
    LigaSaidas(SaidasTributos);
    AoSair(CodTribut00, [this] { return CTExit2(); });
    // The CFOP and the string given here are passed to `FValidaCfop`, whose result becomes the
    // exit result.
    AoSair(CFOPDentroUF, [this] { return FValidaCfop(CFOPDentroUF, QStringLiteral("5")); });
    // A valid out-of-state CFOP goes on to the supplier data.
    auto vaiParaFornecedores = [this] {
        PageProdutos->setCurrentWidget(Precos);
        if (CodFabric->isEnabled())
            CodFabric->setFocus();
    };
    // A rejected CFOP returns false without changing page. Only a valid one moves on to `Precos`.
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
    // The parameter is read again on every call, not cached.
    auto usaSaida = [this] {
        return Param(QStringLiteral("PARACAD"), QStringLiteral("SUBSTRIBSAIDA")) == QLatin1String("S");
    };
    // With a zero margin rate and PARACAD/SUBSTRIBSAIDA at "S", the page ends here. Otherwise the
    // cursor stays on the page for the internal rate.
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
        // There are three outcomes. Checked with an enabled base goes to that base. Unchecked with
        // PARACAD/SUBSTRIBSAIDA at "S" leaves the page. Any other case, such as checked with a
        // disabled base, moves to the next child.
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
    // When the margin rate is hidden (its parameter off) or disabled, this last rate ends the
    // page. Otherwise the cursor goes on to the margin fields.
    if (auto* icmsFora = SubstTribut->findChild<QWidget*>(QStringLiteral("PercIcmsSubsTribSaidaPFFora")))
        AoSair(icmsFora, [this, aposSubstituicao] {
            if (!PercIcmMargemLucro->isVisibleTo(SubstTribut) || !PercIcmMargemLucro->isEnabled())
                aposSubstituicao();
            return true;
        });
}

// A code left with Enter is zero-filled to its digits.
void TFCdProd::ZerosAoSair(QLineEdit* campo, int digitos)
{
    // Only non-blank text is padded, using the trimmed text, so an empty code is left empty and
    // does not turn into zeros.
    AoSair(campo, [campo, digitos] {
        if (!campo->text().trimmed().isEmpty())
            campo->setText(ZeroEsquerda(campo->text().trimmed(), digitos));
        return true;
    });
}

// Values that exclude or limit each other, and the ICMS per company.
void TFCdProd::LigaValoresTributos()
{
    for (QLineEdit* cst : {CstPis, CstCofins})
        ZerosAoSair(cst, 2);
    // This uses `editingFinished`, which fires on Return and on losing focus, rather than `AoSair`
    // as the CSTs do.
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
    // The check runs on each keystroke. Above 100 the field is zeroed and keeps the focus.
    connect(PercIVA, &QLineEdit::textEdited, this, [this] {
        if (PercIVA->Valor() > 100) {
            MsgAviso(QStringLiteral("Percentual de IVA não pode ser maior que 100%"));
            PercIVA->SetValor(0);
            PercIVA->setFocus();
        }
    });
    // The product's rows are taken from `m_icmsEmpresa` under the trimmed product code and edited
    // in the dialog. They are stored back from the list after `FEditaIcmsEmpresa` returns.
    connect(btIcmsPorEmpresa, &QPushButton::clicked, this, [this] {
        TColTributIcmsEmpresa lista = TColTributIcmsEmpresa::DeLinhas(m_icmsEmpresa, CodProd->text().trimmed());
        auto* dialogo = new TFCadIcmsProdutoEmpresa(this);
        dialogo->FEditaIcmsEmpresa(lista, CodProd->text().trimmed());
        m_icmsEmpresa = lista.Linhas();
    });
    // Unlike `clicked`, `toggled` also fires when the box is set by code, so loading a record
    // keeps `LucroSubsTrib` in step.
    connect(SubsTrib, &QCheckBox::toggled, this, [this](bool marcado) {
        LucroSubsTrib->setEnabled(marcado && SubsTrib->isEnabled());
    });
}
