// Product register: the page "Dados Iniciais".
#include "registers/products/FCdProd.h"
#include "core/ui/GrupoRadio.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "registers/products/FGradeBaixar.h"
#include "registers/products/ProdutoTexto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>

namespace iniciaisprod {

// Builds an upper-case text field of the given length. The caption goes through fromUtf8 so
// accented captions such as "Código" or "Descrição" keep their letters. The name is plain ASCII in
// every row here and goes through fromLatin1.
TDefCampo TextoIni(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho).Maiusculas();
}

// Builds a numeric field with the given number of decimals. It sets no length and no upper-casing,
// unlike TextoIni.
TDefCampo NumeroIni(const char* rotulo, const char* nome, int casas)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(casas);
}

// The description of a code, shown beside it.
TDefCampo MostraIni(const char* nome) { return TDefCampo(QString(), QString::fromLatin1(nome)).SoLeitura(); }

// Every button made here is SemFoco. The tooltip defaults to an empty string, so rows such as the
// "+" of the group pass only a text and a name.
TDefBotao BotaoIni(const char* texto, const char* nome, const char* dica = "")
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica)).SemFoco();
}

// Builds a check box definition. The caption goes through fromUtf8, as in TextoIni.
TDefCaixa MarcaIni(const char* texto, const char* nome)
{
    return TDefCaixa(QString::fromUtf8(texto), QString::fromLatin1(nome));
}

// Page "Dados Iniciais", row by row: code, kind, group and sub-group,
// descriptions, references and family.
const TItemPagina kLinhaCodigoIni[] = {
    {TextoIni("Código", "CodProd", 6)},
    {TextoIni("Tipo", "TipoProd", 1)},
    {TDefCombo(QString(), QStringLiteral("MostraTipoProd"),
               {QStringLiteral("<T>erceiros"), QStringLiteral("<P>rópria"), QStringLiteral("<I>mportado"),
                QStringLiteral("<S>erviço")},
               {})},
    {MarcaIni("Desativado", "Desativado")},
};
// The sub-group description is a combo declared with empty item lists. Its items are filled at run
// time, and each item's data holds a sub-group code, which the handlers in LigaSinaisIniciais read
// and match.
const TItemPagina kLinhaGrupoIni[] = {
    {TextoIni("Grupo", "CodGrupo", 3)},
    {MostraIni("MostraGrupo")},
    {BotaoIni("+", "BtIncluiGrupo")},
    {TextoIni("Subgrupo", "CodSubGrupo", 3)},
    {TDefCombo(QString(), QStringLiteral("MostraSubGrupo"), {}, {})},
    {BotaoIni("+", "BtIncluiSubGrupo")},
};
// The "=" button sits between Referencia and RefFabricante. Its click is handled in
// LigaSaidasIniciais, where it fills Referencia from the product code.
const TItemPagina kLinhaDescricaoIni[] = {
    {TextoIni("Descrição", "Descricao", 50)},
    {TextoIni("Referência", "Referencia", 20)},
    {BotaoIni("=", "CalculaReferencia", "Calcula Referência para o Código de Barras")},
    {TextoIni("Ref. Fabricante", "RefFabricante", 20)},
};
// The family code is 8 characters long. Its description beside it is read-only and filled by the
// CodFamilia textChanged handler in LigaSaidasIniciais.
const TItemPagina kLinhaFamiliaIni[] = {
    {TextoIni("Descrição 2", "Descricao2", 50)},
    {TextoIni("Descrição 3", "Descricao3", 50)},
    {TextoIni("Família", "CodFamilia", 8)},
    {MostraIni("MostraFamilia")},
    {BotaoIni("+", "btIncluiFamilia", "Inclui Família")},
};
// Units, location, stock limits, service kind, the NFS-e activity (a row
// of its own, hidden until a service asks for it) and the stock figures.
const TItemPagina kLinhaUnidadesIni[] = {
    {TextoIni("Unid. Entrada", "UnidadeEnt", 6)},
    {TextoIni("Unid. Saída", "UnidadeSaida", 6)},
    {BotaoIni("Unidades", "BtUnidSaida", "Disponibiliza outras unidades de venda p/ o produto na Nota Fiscal")},
    {NumeroIni("Fator Conversão", "FatorConversao", 5)},
    {TextoIni("M/D", "MultDivide", 1)},
};
// The stock limits take 2 decimals. The service kind code has its description in MostraTipoSevico,
// a name that must stay as it is because the member list in DeclaraEstoqueIniciais uses the same
// spelling.
const TItemPagina kLinhaLocalIni[] = {
    {TextoIni("Localização", "CodLocal", 8)},
    {MostraIni("MostraLocalizacao")},
    {BotaoIni("+", "BtIncluiLocal", "Inclui Localização")},
    {NumeroIni("Est. Mínimo", "EstMinimo", 2)},
    {NumeroIni("Est. Máximo", "EstMaximo", 2)},
    {TextoIni("Tipo Serviço", "CodTipoServico", 6)},
    {MostraIni("MostraTipoSevico")},
};
// DeclaraEstoqueIniciais declares this row into GroupBoxAtividadeNfse rather than the page grid,
// so hiding that one widget hides the whole row.
const TItemPagina kLinhaNfseIni[] = {
    {TextoIni("CNAE", "CodigoAtividadeNFSe", 15)},
    {MostraIni("MostraAtividadeNfse")},
    {BotaoIni("Pesquisar", "BtPesqAtividadeNFSe", "Pesquisar Atividade para NFS-e")},
    {TextoIni("Lista Serv.", "CodigoListaServicoNFSe", 6)},
    {MostraIni("MostraListaServicosNfse")},
};
// These figures are numeric and also SoLeitura, like the Mostra descriptions. That lets the
// read-only loop in CriaPaginaIniciais reach them together with the descriptions.
const TItemPagina kLinhaEstoqueIni[] = {
    {NumeroIni("Estoque", "Estoque", 2).SoLeitura()},
    {NumeroIni("Bloqueada", "QuantBloqueada", 2).SoLeitura()},
    {NumeroIni("Disponível", "Disponivel", 2).SoLeitura()},
};
// Serial, batch and prescription controls, the consumed product and the
// grade (its list made by the screen) with the page's buttons.
const TItemPagina kLinhaControlesIni[] = {
    {TextoIni("Controle de Série (S/N)", "ControleSerie", 1)},
    {TextoIni("Controle de Lote (S/N)", "ControleLote", 1)},
    {TextoIni("Controle de Receituário (S/N)", "ControleReceituario", 1)},
};
// When CodProdBaixa is emptied, its textChanged handler in LigaSaidasIniciais resets the
// description, the factor and the multiply/divide flag of this row.
const TItemPagina kLinhaBaixaIni[] = {
    {TextoIni("Produto Baixar", "CodProdBaixa", 6)},
    {MostraIni("MostraProdutoBaixa")},
    {BotaoIni("...", "btProdBaixa", "Disponibiliza outros produtos a baixar")},
    {NumeroIni("Fator Conversão", "FatorConvBaixa", 5)},
    {TextoIni("Multiplica/Divide", "MultDivBaixa", 1)},
};
// The Fracionado box is wired in LigaSinaisIniciais to the same DesativadoClick as Desativado.
const TItemPagina kLinhaMarcasIni[] = {
    {MarcaIni("Bloqueado", "ProdBloqueado")},
    {MarcaIni("Controla Venda de Produto Fracionado", "Fracionado")},
};
// Of these buttons only BtIncluirFoto gets tag 99, set after declaration in
// DeclaraControlesIniciais.
const TItemPagina kBotoesGradeIni[] = {
    {BotaoIni("Grade", "btGrade")},
    {BotaoIni("Grade Baixar", "btGradeBaixar", "Criar relação de Grades x Grades a baixar")},
    {BotaoIni("Copiar", "BtRepetir", "Copia dados de um produto para o que esta sendo incluído")},
    {BotaoIni("Foto", "BtIncluirFoto", "Cadastrar uma foto(.BMP).")},
};

} // namespace iniciaisprod

// All three Declara methods share one builder, so their rows follow one another in a single grid.
// LigaSaidasIniciais then puts the delivery-batch row at the builder's current line, so it must
// come after them. LigaSinaisIniciais runs last, once every member it connects exists.
void TFCdProd::CriaPaginaIniciais()
{
    // The page is created without a parent. addTab reparents it into the tab widget.
    DadosIniciais = new QWidget;
    DadosIniciais->setObjectName(QStringLiteral("DadosIniciais"));
    PageProdutos->addTab(DadosIniciais, QStringLiteral("Dados &Iniciais"));
    TMontaPagina m(DadosIniciais);
    DeclaraIdentificacaoIniciais(m);
    DeclaraEstoqueIniciais(m);
    DeclaraControlesIniciais(m);
    // Descriptions and stock figures are shown only, even while the fields are closed.
    for (QLineEdit* e : DadosIniciais->findChildren<QLineEdit*>())
        if (e->isReadOnly())
            e->setProperty("tag", 99);
    // ClickFocus keeps both combos out of the Tab order. The keyboard goes to the TipoProd and
    // CodSubGrupo edits instead, which write to the combos through their handlers.
    for (QComboBox* c : {MostraTipoProd, MostraSubGrupo})
        c->setFocusPolicy(Qt::ClickFocus);
    // Index 0 is "<T>erceiros". setCurrentIndex does not emit activated, so this leaves TipoProd's
    // text untouched.
    MostraTipoProd->setCurrentIndex(0);
    LigaSaidasIniciais(m);
    // Signals are connected after the Grade items got their check states. Without this order,
    // setting those states would already reach GradeClickCheck through itemChanged.
    LigaSinaisIniciais();
}

// Code, kind, group and sub-group, descriptions, references and family.
void TFCdProd::DeclaraIdentificacaoIniciais(TMontaPagina& m)
{
    using namespace iniciaisprod;
    // Declares one row, moves the builder to the next line and returns the widgets created. Each
    // ATRIBUI_DECLARADOS below lists its members in the same order as the row's table.
    auto linha = [&m](std::span<const TItemPagina> itens) {
        const QList<QWidget*> feitos = m.Declara(itens);
        m.NovaLinha();
        return feitos;
    };
    ATRIBUI_DECLARADOS(linha(kLinhaCodigoIni), CodProd, TipoProd, MostraTipoProd, Desativado);
    ATRIBUI_DECLARADOS(linha(kLinhaGrupoIni), CodGrupo, MostraGrupo, BtIncluiGrupo, CodSubGrupo, MostraSubGrupo,
                      BtIncluiSubGrupo);
    ATRIBUI_DECLARADOS(linha(kLinhaDescricaoIni), Descricao, Referencia, CalculaReferencia, RefFabricante);
    Referencia->setToolTip(QStringLiteral("Pressione CTRL+R para referência calculada"));
    ATRIBUI_DECLARADOS(linha(kLinhaFamiliaIni), Descricao2, Descricao3, CodFamilia, MostraFamilia, btIncluiFamilia);
}

// Units, location, stock limits, service kind, the NFS-e activity and the
// stock figures shown.
void TFCdProd::DeclaraEstoqueIniciais(TMontaPagina& m)
{
    using namespace iniciaisprod;
    // This method calls NovaLinha by hand instead of using a helper, because the NFS-e box and the
    // CodLocal handlers sit between the rows.
    ATRIBUI_DECLARADOS(m.Declara(kLinhaUnidadesIni), UnidadeEnt, UnidadeSaida, BtUnidSaida, FatorConversao, MultDivide);
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kLinhaLocalIni), CodLocal, MostraLocalizacao, BtIncluiLocal, EstMinimo, EstMaximo,
                      CodTipoServico, MostraTipoSevico);
    m.NovaLinha();
    // Emptying the location code clears only the description. A filled code gets its description
    // from CodLocalExit2 in SaidasIniciais.
    connect(CodLocal, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraLocalizacao->clear();
    });
    CodLocal->installEventFilter(this);
    // The box is a plain widget spanning 10 columns of the page grid at the current line. That is
    // the same width as the delivery-batch row built later.
    GroupBoxAtividadeNfse = new QWidget(DadosIniciais);
    GroupBoxAtividadeNfse->setObjectName(QStringLiteral("GroupBoxAtividadeNfse"));
    m.grade->addWidget(GroupBoxAtividadeNfse, m.linha, 0, 1, 10);
    // A separate builder on the box makes the NFS-e widgets children of the box. This builder's
    // line counter is its own, so m needs the NovaLinha that follows.
    ATRIBUI_DECLARADOS(TMontaPagina(GroupBoxAtividadeNfse).Declara(kLinhaNfseIni), CodigoAtividadeNFSe,
                      MostraAtividadeNfse, BtPesqAtividadeNFSe, CodigoListaServicoNFSe, MostraListaServicosNfse);
    // The whole NFS-e row starts hidden.
    GroupBoxAtividadeNfse->hide();
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kLinhaEstoqueIni), Estoque, QuantBloqueada, Disponivel);
    m.NovaLinha();
}

// Serial, batch and prescription controls, the consumed product and the
// grade with the page's buttons.
void TFCdProd::DeclaraControlesIniciais(TMontaPagina& m)
{
    using namespace iniciaisprod;
    ATRIBUI_DECLARADOS(m.Declara(kLinhaControlesIni), ControleSerie, ControleLote, ControleReceituario);
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kLinhaBaixaIni), CodProdBaixa, MostraProdutoBaixa, btProdBaixa, FatorConvBaixa,
                      MultDivBaixa);
    m.NovaLinha();
    ATRIBUI_DECLARADOS(m.Declara(kLinhaMarcasIni), ProdBloqueado, Fracionado);
    // The grade list has three fixed entries, each user-checkable and starting unchecked.
    Grade = m.Poe(new QListWidget(DadosIniciais), QStringLiteral("Grade"), "Grade");
    for (const char* t : {"Comum", "Especial", "Composta"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(t), Grade);
        // Without ItemIsSelectable a click only toggles the check, and no selection is kept.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The list is capped at 60 pixels, about the height of its three entries.
    Grade->setMaximumHeight(60);
    Grade->setProperty("campoCadastro", true);
    ATRIBUI_DECLARADOS(m.Declara(kBotoesGradeIni), btGrade, btGradeBaixar, BtRepetir, BtIncluirFoto);
    // The photo button gets tag 99, like the read-only editors, unlike the other grade buttons.
    BtIncluirFoto->setProperty("tag", 99);
}

// Pairs each field, as a member pointer, with its exit check, and the table is handed to
// LigaSaidas. LimFimLoteEntrega is assigned only inside LigaSaidasIniciais, so LigaSaidas must be
// called after that assignment, which it is, at the method's end.
const TFCdProd::TSaidaTela TFCdProd::SaidasIniciais[18] = {
    {&TFCdProd::TipoProd, &TFCdProd::TipoProdExit2},
    {&TFCdProd::RefFabricante, &TFCdProd::RefFabricanteExit2},
    {&TFCdProd::CodLocal, &TFCdProd::CodLocalExit2},
    {&TFCdProd::CodFamilia, &TFCdProd::FValidaFamilia},
    {&TFCdProd::ControleSerie, &TFCdProd::ControleSerieExit2},
    {&TFCdProd::ControleLote, &TFCdProd::ControleLoteExit2},
    {&TFCdProd::ControleReceituario, &TFCdProd::FValidaControleReceituario},
    {&TFCdProd::LimFimLoteEntrega, &TFCdProd::FValidaLimiteLoteEntrega},
    {&TFCdProd::CodProdBaixa, &TFCdProd::CodProdBaixaExit2},
    {&TFCdProd::FatorConvBaixa, &TFCdProd::FatorConvBaixaExit2},
    {&TFCdProd::MultDivBaixa, &TFCdProd::MultDivBaixaExit2},
    {&TFCdProd::CodigoAtividadeNFSe, &TFCdProd::FValidaCodigoAtividadeNFSe},
    {&TFCdProd::CodigoListaServicoNFSe, &TFCdProd::FValidaListaServicoNFSe},
    {&TFCdProd::CodSubGrupo, &TFCdProd::CodSubGrupoExit2},
    {&TFCdProd::Descricao, &TFCdProd::DescricaoExit2},
    {&TFCdProd::UnidadeEnt, &TFCdProd::UnidadeEntExit2},
    {&TFCdProd::UnidadeSaida, &TFCdProd::UnidadeSaidaExit2},
    {&TFCdProd::MultDivide, &TFCdProd::MultDivideExit2},
};

// Exit checks (only when the field is left with Enter) and the delivery-batch
// limits.
void TFCdProd::LigaSaidasIniciais(TMontaPagina& m)
{
    // The code is copied to CodProdMostrar before CodProdExit2 runs. The title is refreshed
    // whether or not the check passes, and the check's result decides the exit.
    AoSair(CodProd, [this] {
        CodProdMostrar = CodProd->text();
        const bool r = CodProdExit2();
        AtualizaTitulo();
        return r;
    });
    // Outside an inclusion, a reference typed with no product code is used to locate the product,
    // and the exit is always accepted. In every other case ReferenciaExit2 decides.
    AoSair(Referencia, [this] {
        if (OpcaoProd != TOpcao::Inclusao && CodProd->text().trimmed().isEmpty()) {
            FLocalizaPorReferencia();
            return true;
        }
        return ReferenciaExit2();
    });
    // This opens the line for the delivery-batch controls below the rows of
    // DeclaraControlesIniciais.
    m.NovaLinha();
    {
        // Delivery-batch limits, only with delivery control.
        auto* grupo = new QGroupBox(QStringLiteral("Limites - Lotes de entrega"), DadosIniciais);
        grupo->setObjectName(QStringLiteral("GrupoLoteEntrega"));
        // One line is shared by three controls: the limits take columns 0 to 3, RgTipoEntrega 4 to
        // 6 and rgTipoLista 7 to 9, which makes 10 columns.
        m.grade->addWidget(grupo, m.linha, 0, 1, 4);
        TMontaPagina g(grupo);
        LimIniLoteEntrega = g.Numero(QString(), "LimIniLoteEntrega");
        LimFimLoteEntrega = g.Numero(QStringLiteral("a"), "LimFimLoteEntrega");
        // Both limits are capped at 10 characters.
        for (TEditNumerico* e : {LimIniLoteEntrega, LimFimLoteEntrega})
            e->setMaxLength(10);
        // The limits show only when parameter UTILIZACONTROLEENTREGA of PARAFAT is exactly "S".
        grupo->setVisible(Param(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) == QLatin1String("S"));
        RgTipoEntrega = new TGrupoRadio(QStringLiteral("RgTipoEntrega"), QStringLiteral("Tipo de Entrega"),
                                        {QStringLiteral("Retirada"), QStringLiteral("Entrega")},
                                        {QStringLiteral("R"), QStringLiteral("E")}, DadosIniciais, 2);
        m.grade->addWidget(RgTipoEntrega, m.linha, 4, 1, 3);
        // isVisibleTo is used because the page is not on screen yet, so isVisible would report
        // false even with the group switched on.
        RgTipoEntrega->setVisible(grupo->isVisibleTo(DadosIniciais));
        // The list kind stores "0" to "3" in caption order, for example "Negativa" gives "2". It
        // is always shown.
        rgTipoLista = new TGrupoRadio(QStringLiteral("rgTipoLista"), QStringLiteral("Tipo Lista"),
                                      {QStringLiteral("Não utiliza"), QStringLiteral("Positiva"), QStringLiteral("Negativa"),
                                       QStringLiteral("Neutra")},
                                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                      DadosIniciais, 4);
        m.grade->addWidget(rgTipoLista, m.linha, 7, 1, 3);
    }
    // Emptying the consumed product resets its description, sets the factor to 0 and clears the
    // flag. PHabilitaFatorBaixa runs on every change, empty or not.
    connect(CodProdBaixa, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            MostraProdutoBaixa->clear();
            FatorConvBaixa->SetValor(0);
            MultDivBaixa->clear();
        }
        PHabilitaFatorBaixa();
    });
    // An empty service kind is accepted without any lookup.
    AoSair(CodTipoServico, [this] { return CodTipoServico->text().trimmed().isEmpty() || FValidaTipoServico(); });
    // A new activity fetches its description and clears the service item. That clear fires the
    // CodigoListaServicoNFSe handler, which refreshes the item description for the new activity.
    connect(CodigoAtividadeNFSe, &QLineEdit::textChanged, this, [this] {
        MostraAtividadeNfse->setText(Consultas().DescricaoAtividadeNfse(CodigoAtividadeNFSe->text().trimmed()));
        // A new activity empties the service item.
        CodigoListaServicoNFSe->clear();
    });
    connect(CodigoListaServicoNFSe, &QLineEdit::textChanged, this, [this] {
        // The item's description depends on both codes, the activity and the item.
        MostraListaServicosNfse->setText(Consultas().DescricaoListaServicoNfse(CodigoAtividadeNFSe->text().trimmed(),
                                                                              CodigoListaServicoNFSe->text().trimmed()));
    });
    connect(CodTipoServico, &QLineEdit::textChanged, this, [this] {
        MostraTipoSevico->setText(Consultas().DescricaoTipoServico(CodTipoServico->text().trimmed()));
    });
    connect(CodFamilia, &QLineEdit::textChanged, this, [this](const QString& t) {
        // An empty family clears the description without a query.
        MostraFamilia->setText(t.trimmed().isEmpty() ? QString() : Consultas().DescricaoFamilia(t.trimmed()));
    });
    // The reference can be calculated only when a product code is present.
    connect(CalculaReferencia, &QPushButton::clicked, this, [this] {
        if (CodProd->text().trimmed().isEmpty())
            MsgInformacao(QStringLiteral("Válido somente na alteração."));
        else
            Referencia->setText(FReferencia(CodProd->text()));
    });
    // Each change to the code marks the product's applications as needing a reload.
    connect(CodProd, &QLineEdit::textChanged, this, [this] { m_recarregarAplicacoes = true; });
    AoSair(CodGrupo, [this] { return CodGrupoExit(false); });
    // Each lambda captures its own edit, so Descricao2 and Descricao3 each run the character check
    // on themselves. Both are always accepted.
    for (QLineEdit* d : {Descricao2, Descricao3})
        AoSair(d, [this, d] {
            PValidaCaracteresDescricao(d, false);
            return true;
        });
    LigaSaidas(SaidasIniciais);
}

void TFCdProd::LigaSinaisIniciais()
{
    connect(TipoProd, &QLineEdit::textChanged, this, [this] { TipoProdChange(); });
    // The combo index picks a letter of "TPIS" in item order. For example index 2, "<I>mportado",
    // writes "I", and the TipoProd handler then calls TipoProdChange.
    connect(MostraTipoProd, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        TipoProd->setText(QStringLiteral("TPIS").mid(i, 1));
    });
    // Emptying the group clears its description and the sub-group. The sub-groups are reloaded on
    // every change.
    connect(CodGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            MostraGrupo->clear();
            CodSubGrupo->clear();
        }
        CarregaSubGrupos();
    });
    // The picked item's data is a sub-group code. Writing it into CodSubGrupo triggers the handler
    // below, which selects the same item again.
    connect(MostraSubGrupo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodSubGrupo->setText(MostraSubGrupo->itemData(i).toString());
    });
    connect(CodSubGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        // When the typed code is not in the list, findData returns -1 and the combo shows no
        // selection.
        MostraSubGrupo->setCurrentIndex(MostraSubGrupo->findData(t.trimmed()));
    });
    connect(Grade, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { GradeClickCheck(item); });
    // A product that consumes another product's stock may have only one sale unit. The warning
    // names the consumed product and moves focus to its code instead of opening TFUnidPro.
    connect(BtUnidSaida, &QPushButton::clicked, this, [this] {
        if (!CodProdBaixa->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Este produto não pode ter mais de uma unidade de saída pois ele está\rconfigurado para "
                                    "baixar o estoque do produto : ")
                     + MostraProdutoBaixa->text());
            CodProdBaixa->setFocus();
            return;
        }
        AbreTela(QStringLiteral("TFUnidPro"));
    });
    // The relation opens only if the consumed product passes its own check. The current pairs go
    // in through FRelacaoDosPares, and the relation returned replaces m_gradesBaixar through
    // FParesDaRelacao.
    connect(btGradeBaixar, &QPushButton::clicked, this, [this] {
        if (!CodProdBaixaExit2())
            return;
        const QString codigo = CodProd->text().trimmed();
        m_gradesBaixar = FParesDaRelacao((new TFGradeBaixar(this))
                                             ->Relacionar(Conexao(), FRelacaoDosPares(codigo, m_gradesBaixar),
                                                          TipoGradeMarcado(), ListaGrades(), CodProdBaixa->text().trimmed(),
                                                          codigo));
    });
    // Both boxes run the same DesativadoClick.
    connect(Desativado, &QCheckBox::clicked, this, [this] { DesativadoClick(); });
    connect(Fracionado, &QCheckBox::clicked, this, [this] { DesativadoClick(); });
}
