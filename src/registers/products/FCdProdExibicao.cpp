// Product register: loading a product into the controls.
#include "registers/products/FCdProd.h"
#include "registers/products/ProdutoExclusao.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/ProdutoLeitura.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "registers/products/ProdutoTributos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

// Loads one product from the database into the register's controls, filling every page from a
// single read. PMostraDados is the entry point: it reads the product with TLeituraProduto, then
// passes the pieces to MostraEstoque, MostraDetalhe, MostraGrades, MostraPrecos and
// MostraEstatisticas. These tables pair a column name with a pointer to a control member, so plain
// columns load in loops through this->*campo. The load also sets state that later validations rely
// on: the group as read, the saved grade kind, the description as read and the flag that forces
// the applications list to reload. Consultas builds the query helper that the register's handlers
// use.
const TFCdProd::TColunaTela<QLineEdit> TFCdProd::ColunasTexto[24] = {
    {"REFERENCIA", &TFCdProd::Referencia},   {"REFFABRICANTE", &TFCdProd::RefFabricante},
    {"CODGRUPO", &TFCdProd::CodGrupo},       {"CODSUBGRUPO", &TFCdProd::CodSubGrupo},
    {"DESCRICAO", &TFCdProd::Descricao},     {"DESCRICAO2", &TFCdProd::Descricao2},
    {"DESCRICAO3", &TFCdProd::Descricao3},   {"UNIDADEENT", &TFCdProd::UnidadeEnt},
    {"UNIDADESAIDA", &TFCdProd::UnidadeSaida}, {"MULTDIVIDE", &TFCdProd::MultDivide},
    {"CODLOCAL", &TFCdProd::CodLocal},       {"EMBALAGEM", &TFCdProd::Embalagem},
    {"CODFABRIC", &TFCdProd::CodFabric},     {"CODCLASFIS", &TFCdProd::CodClasFis},
    {"CODGENEROITEM", &TFCdProd::CodGeneroItem}, {"CODTRIBUT00", &TFCdProd::CodTribut00},
    {"MENSAGEM00", &TFCdProd::Mensagem00},   {"CODFAMILIA", &TFCdProd::CodFamilia},
    {"CONTROLESERIE", &TFCdProd::ControleSerie}, {"CONTROLELOTE", &TFCdProd::ControleLote},
    {"MULTDIVBAIXA", &TFCdProd::MultDivBaixa}, {"CODVOLUME", &TFCdProd::CodVolume},
    {"CFOPDENTROUF", &TFCdProd::CFOPDentroUF}, {"CFOPFORAUF", &TFCdProd::CFOPForaUF}};

// Each column is read with TProdutoLido::Numero and shown with SetValor.
const TFCdProd::TColunaTela<TEditNumerico> TFCdProd::ColunasNumero[18] = {
    {"FATORCONVERSAO", &TFCdProd::FatorConversao}, {"PESO", &TFCdProd::Peso},
    {"COMISSAO", &TFCdProd::Comissao},             {"DVV", &TFCdProd::Dvv},
    {"DESCONTOMAXIMO", &TFCdProd::DescMaximo},     {"ALIQISS", &TFCdProd::AliqISS},
    {"ALIQIPI", &TFCdProd::AliqIPI},               {"VALORIPI", &TFCdProd::ValorIPI},
    {"PERC_IVA", &TFCdProd::PercIVA},              {"LUCROSUBSTRIB", &TFCdProd::LucroSubsTrib},
    {"ALIQICMSREG00", &TFCdProd::AliqIcmsReg00},   {"BASEICMSREG00", &TFCdProd::BaseIcmsReg00},
    {"ALIQICMSPDV", &TFCdProd::AliqIcmsPdv},       {"FATORCONVBAIXA", &TFCdProd::FatorConvBaixa},
    {"LIMINILOTEENTREGA", &TFCdProd::LimIniLoteEntrega}, {"LIMFIMLOTEENTREGA", &TFCdProd::LimFimLoteEntrega},
    {"SUGESTAO", &TFCdProd::Sugestao},             {"CUSTOOPERC", &TFCdProd::CustoOperc}};

// The columns of the product's detail row (PRODUTODETALHE) shown and written as typed.
const TFCdProd::TColunaTela<QLineEdit> TFCdProd::ColunasDetalheTexto[6] = {
    {"PIS_CST", &TFCdProd::CstPis},          {"COFINS_CST", &TFCdProd::CstCofins},
    {"CODCSOSN", &TFCdProd::CodCsosn},       {"CONTROLERECEITUARIO", &TFCdProd::ControleReceituario},
    {"CODIGOATIVIDADE", &TFCdProd::CodigoAtividadeNFSe}, {"CODIGOLISTASERVICO", &TFCdProd::CodigoListaServicoNFSe}};
// These are read from the detail row with NumeroDetalhe, unlike ColunasNumero, which reads the
// product row.
const TFCdProd::TColunaTela<TEditNumerico> TFCdProd::ColunasDetalheNumero[3] = {
    {"ALIQPIS", &TFCdProd::AliqPis}, {"ALIQCOFINS", &TFCdProd::AliqCofins}, {"PRECOMAXVENDA", &TFCdProd::PrecoMaxVenda}};

// A box is ticked when TProdutoLido::Sim answers true for its column.
const TFCdProd::TColunaTela<QCheckBox> TFCdProd::ColunasMarca[3] = {
    {"PRODBLOQUEADO", &TFCdProd::ProdBloqueado}, {"FRACIONADO", &TFCdProd::Fracionado},
    {"SUBSTRIB", &TFCdProd::SubsTrib}};

// Builds a new query helper on each call, bound to the form's connection and the logged-in
// company; CodGrupoExit and CodLocalExit2 keep one copy for two lookups.
TConsultasCdProd TFCdProd::Consultas() const
{
    return TConsultasCdProd(Conexao(), LoginContext().CodEmpresa);
}

// Callers set CodProdMostrar before calling, as CodProdExit2, FLocalizaPorReferencia and
// BtRepetirClick do.
void TFCdProd::PMostraDados()
{
    // A blank code is passed on unchanged; any other code is trimmed and run through ZeroEsquerda
    // with width 6 before the read.
    if (!CodProdMostrar.trimmed().isEmpty())
        CodProdMostrar = ZeroEsquerda(CodProdMostrar.trimmed(), 6);
    TLeituraProduto::TOpcoes opcoes;
    opcoes.PrecoPorFilial = Param(QStringLiteral("PARAFAT"), QStringLiteral("PRECOPORFILIAL")) == QLatin1String("S");
    opcoes.IpiNasEntradas =
        Param(QStringLiteral("PARACAD"), QStringLiteral("DADOSESTATISTICOSIPINFENT")) == QLatin1String("S");
    const std::optional<TProdutoLido> lido =
        TLeituraProduto(Conexao(), LoginContext().CodEmpresa).Le(CodProdMostrar, opcoes);
    // When the read finds nothing, the controls keep what they showed before.
    if (!lido)
        return;
    const TProdutoLido& p = *lido;
    auto txt = [&](const char* col) { return p.Texto(QString::fromLatin1(col)); };
    auto num = [&](const char* col) { return p.Numero(QString::fromLatin1(col)); };
    const QString codigo = txt("CODPROD");
    CodProd->setText(codigo);
    // The box shows the inactive state, so it is ticked only when ATIVO is N; any other value,
    // blank included, shows the product as active.
    Desativado->setChecked(txt("ATIVO") == QLatin1String("N"));
    Desativado->setStyleSheet(Desativado->isChecked() ? QStringLiteral("color: red") : QString());

    MostraEstoque(p.Estoque);
    for (const auto& [coluna, campo] : ColunasMarca)
        (this->*campo)->setChecked(p.Sim(QString::fromLatin1(coluna)));
    AceitaPrecoZero->setChecked(p.Sim(QStringLiteral("ACEITAPRECOZERO")));
    // Emptied first so that the subgroup shown follows the group's list.
    CodSubGrupo->clear();
    for (const auto& [coluna, campo] : ColunasTexto)
        (this->*campo)->setText(txt(coluna));
    // Kept so that CodGrupoExit clears the subgroup only when the user moves to a different group.
    m_grupoDoProduto = CodGrupo->text();
    MostraGrupo->setText(p.DescricaoGrupo);
    TipoProd->setText(TRegrasValoresProduto::TipoTela(txt("TIPOPROD")));
    {
        // Signals from the field are blocked while its code is set; the blocker ends at the
        // closing brace.
        const QSignalBlocker b(CodProdBaixa);
        CodProdBaixa->setText(txt("CODPRODBAIXA"));
    }
    MostraProdutoBaixa->setText(p.DescricaoProdutoBaixa);
    // The numbers after the kind of product, which zeroes the rates it does not use.
    for (const auto& [coluna, campo] : ColunasNumero)
        (this->*campo)->SetValor(num(coluna));
    // Holds the description as read, apart from the editable control.
    m_descricaoLida = txt("DESCRICAO");
    // Only a stored E shows E; any other value, blank included, shows R.
    RgTipoEntrega->DefineValor(txt("TIPOENTREGA") == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("R"));
    {
        bool numero = false;
        // Only 0 to 3 reach the radio group: "2" shows 2, while "7" or a non-number shows 0.
        const int lista = txt("TIPOLISTA").toInt(&numero);
        rgTipoLista->DefineValor(QString::number(numero && lista >= 0 && lista <= 3 ? lista : 0));
    }
    // These controls are left untouched when the feature is off, like the dollar values below when
    // there is no second currency.
    if (UsaItemPortaria) {
        ItemPortaria790->setText(txt("ITEMPORTARIA790"));
        ItemPortariaForaUF->setText(txt("ITEMPORTARIAFORAUF"));
    }
    if (m_segundaMoeda) {
        PrecoDolar->SetValor(num("PRECODOLAR"));
        CustoDolar->SetValor(num("CUSTODOLAR"));
    }
    MostraLocalizacao->setText(p.DescricaoLocal);
    UsaFarmaciaPopular->setChecked(p.Sim(QStringLiteral("FARMACIAPOPULAR")));
    ContaCxa->setText(txt("CONTACXA"));
    MostraContaCxa->setText(p.DescricaoContaCxa);
    MostraVolume->setText(p.DescricaoVolume);
    // A null warranty shows blank instead of what Texto would return.
    Garantia->setText(p.Nulo(QStringLiteral("GARANTIA")) ? QString() : txt("GARANTIA"));

    MostraDetalhe(p);

    MostraGrades(p);

    // Manufacturer and main supplier.
    MostraFabricante->setText(p.DescricaoFabricante);
    // Set before MostraFornecedorPrincipal, which looks the code up and may clear it with a
    // warning.
    edCodFornec->setText(txt("PRINCIPALFORNEC"));
    MostraFornecedorPrincipal();

    // Tax controls.
    const std::array<bool, 6> tipos = LeTipoDiversos(txt("TIPODIVERSOS"));
    for (int i = 0; i < 6; ++i)
        TipoDiversos[i]->setChecked(tipos[size_t(i)]);
    MostraTributosExtras([&](const QString& coluna) { return p.Produto.value(coluna.toUpper()); });
    MostraMensagem00->setText(p.DescricaoMensagem);
    CarregaIcmsEmpresa(codigo);

    MostraPrecos(p.Precos);

    MostraEstatisticas(p.UltimasEntradas);
    // CAMPOLIVRE1 to CAMPOLIVRE4, read raw with TextoBruto.
    for (int n = 0; n < 4; ++n)
        EdCampoLivre[n]->setText(p.TextoBruto(QStringLiteral("CAMPOLIVRE%1").arg(n + 1)));
    Observacao->setPlainText(p.TextoBruto(QStringLiteral("OBSERVACAO")));

    // Previous and next stay usable when viewing, searching or idle; export is enabled only when
    // viewing or searching.
    const bool navega = OpcaoProd == TOpcao::Consulta || OpcaoProd == TOpcao::Pesquisa || OpcaoProd.Ociosa();
    Botao("BtAnterior", navega);
    Botao("BtProximo", navega);
    Botao("btExportar", OpcaoProd == TOpcao::Consulta || OpcaoProd == TOpcao::Pesquisa);
    // The status line names the product only when a page other than the first is shown.
    if (PageProdutos->currentIndex() != 0)
        DefineStatus(1, Descricao->text());
    AtualizaTitulo();
    // PCarregaAplicacoes reloads only when this flag is set and then clears it, so raising it here
    // makes the list follow the product just read.
    m_recarregarAplicacoes = true;
    PCarregaAplicacoes();
    CodTipoServico->setText(p.CodTipoServico);
}

// Available quantity is stock minus blocked, with no floor: 10 in stock and 3 blocked shows 7,
// while 2 in stock and 5 blocked shows -3.
void TFCdProd::MostraEstoque(const TEstoqueProduto& e)
{
    Estoque->SetValor(e.Estoque);
    QuantBloqueada->SetValor(e.Bloqueada);
    Disponivel->SetValor(e.Estoque - e.Bloqueada);
    PrecoMedio->SetValor(e.PrecoMedio);
    PrecoCusto->SetValor(e.PrecoCusto);
    EstMaximo->SetValor(e.EstMaximo);
    EstMinimo->SetValor(e.EstMinimo);
}

// The two substitution boxes are ticked only when their column is exactly 1.
void TFCdProd::MostraDetalhe(const TProdutoLido& p)
{
    for (const auto& [coluna, campo] : ColunasDetalheTexto)
        (this->*campo)->setText(p.TextoDetalhe(QString::fromLatin1(coluna)));
    for (const auto& [coluna, campo] : ColunasDetalheNumero)
        (this->*campo)->SetValor(p.NumeroDetalhe(QString::fromLatin1(coluna)));
    ckPisSt->setChecked(p.NumeroDetalhe(QStringLiteral("PIS_ST")) == 1);
    ckCofinsSt->setChecked(p.NumeroDetalhe(QStringLiteral("COFINS_ST")) == 1);
}

// The list's signals are blocked, so the unchecking and checking below emit none.
void TFCdProd::MostraGrades(const TProdutoLido& p)
{
    QSignalBlocker b(Grade);
    for (int i = 0; i < Grade->count(); ++i)
        Grade->item(i)->setCheckState(Qt::Unchecked);
    // The current kind and the saved kind both start from the stored one; GradeClickCheck compares
    // against m_gradeGravada to tell whether a saved kind 1 or 3 is being left.
    GradeAtual = p.Grade;
    m_gradeGravada = p.Grade;
    // Kind 0 means no grade: the lists are left as they are and no row is checked.
    if (p.Grade > 0) {
        ListaGrades() = p.Grades;
        m_gradesBaixar = p.GradesBaixar;
        m_barrasPorGrade = p.BarrasPorGrade;
        m_precosPorGrade = p.PrecosPorGrade;
        // Kind n ticks row n-1; a kind beyond the list's length ticks nothing.
        if (p.Grade <= Grade->count())
            Grade->item(p.Grade - 1)->setCheckState(Qt::Checked);
    }
}

// The name is cleared first, so an early return or a failed lookup leaves it blank.
void TFCdProd::MostraFornecedorPrincipal()
{
    edMostraFornec->clear();
    // Nothing is looked up for a blank code or during a deletion.
    if (edCodFornec->text().isEmpty() || OpcaoProd == TOpcao::Exclusao)
        return;
    const auto fornecedor = Consultas().Fornecedor(edCodFornec->text());
    if (!fornecedor) {
        MsgAviso(QStringLiteral("Fornecedor não cadastrado."));
        edCodFornec->clear();
        return;
    }
    // An inactive supplier is still shown, with a notice.
    if (!fornecedor->ativo)
        MsgInformacao(QStringLiteral("Fornecedor desativado."));
    edMostraFornec->setText(fornecedor->nome);
}

// Four price levels, each with its margin, price and label.
void TFCdProd::MostraPrecos(const TValoresProduto& v)
{
    for (size_t n = 0; n < 4; ++n) {
        Lucro[n]->SetValor(v.Lucros[n]);
        Preco[n]->SetValor(v.Precos[n]);
        DescricaoPreco[n]->setText(v.DescricoesPreco[n]);
    }
    PrecoPromocional->SetValor(v.PrecoPromocional);
    DataIniPromocao->SetData(v.InicioPromocao);
    DataFimPromocao->SetData(v.FimPromocao);
}

void TFCdProd::MostraEstatisticas(const QList<TUltimaEntrada>& entradas)
{
    // Three lines; those without an entry are emptied.
    for (int i = 0; i < 3; ++i) {
        // QList::value returns a default-constructed entry for a missing index, which is what
        // empties the line.
        const TUltimaEntrada e = entradas.value(i);
        Pr_Ult_Ent[i]->SetValor(e.Preco);
        Data_Ult_Ent[i]->setText(e.Data);
        Quant_Ult_Ent[i]->SetValor(e.Quantidade);
        NumNf[i]->setText(e.NumeroNf);
        Fornec_Ult_Ent[i]->setText(e.CodFornec);
        NomeFornecedor[i]->setText(e.NomeFornec);
    }
}

// The trimmed code and whether a deletion is in progress are passed to TExclusaoProduto.
bool TFCdProd::FMovimentado()
{
    // Any ledger row, in any branch, makes the product moved; a deletion
    // also looks at the documents that name it.
    return TExclusaoProduto(Conexao()).Movimentado(CodProd->text().trimmed(), OpcaoProd == TOpcao::Exclusao);
}

// Returns the pending delivery quantity for the given code, taken directly from the query helper.
double TFCdProd::FQuantEntregaPendente(const QString& codProd)
{
    return Consultas().QuantEntregaPendente(codProd);
}
