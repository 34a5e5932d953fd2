// Product register: loading a product into the controls.
#include "registers/products/FCdProd.h"
#include "registers/products/ProdutoExclusao.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/products/ProdutoTributos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

const TFCdProd::TColunaTela<QLineEdit> TFCdProd::ColunasTexto[17] = {
    {"REFERENCIA", &TFCdProd::Referencia},   {"REFFABRICANTE", &TFCdProd::RefFabricante},
    {"CODGRUPO", &TFCdProd::CodGrupo},       {"CODSUBGRUPO", &TFCdProd::CodSubGrupo},
    {"DESCRICAO", &TFCdProd::Descricao},     {"DESCRICAO2", &TFCdProd::Descricao2},
    {"DESCRICAO3", &TFCdProd::Descricao3},   {"UNIDADEENT", &TFCdProd::UnidadeEnt},
    {"UNIDADESAIDA", &TFCdProd::UnidadeSaida}, {"MULTDIVIDE", &TFCdProd::MultDivide},
    {"CODLOCAL", &TFCdProd::CodLocal},       {"EMBALAGEM", &TFCdProd::Embalagem},
    {"CODFABRIC", &TFCdProd::CodFabric},     {"CODCLASFIS", &TFCdProd::CodClasFis},
    {"CODGENEROITEM", &TFCdProd::CodGeneroItem}, {"CODTRIBUT00", &TFCdProd::CodTribut00},
    {"MENSAGEM00", &TFCdProd::Mensagem00}};

const TFCdProd::TColunaTela<TEditNumerico> TFCdProd::ColunasNumero[13] = {
    {"FATORCONVERSAO", &TFCdProd::FatorConversao}, {"PESO", &TFCdProd::Peso},
    {"COMISSAO", &TFCdProd::Comissao},             {"DVV", &TFCdProd::Dvv},
    {"DESCONTOMAXIMO", &TFCdProd::DescMaximo},     {"ALIQISS", &TFCdProd::AliqISS},
    {"ALIQIPI", &TFCdProd::AliqIPI},               {"VALORIPI", &TFCdProd::ValorIPI},
    {"PERC_IVA", &TFCdProd::PercIVA},              {"LUCROSUBSTRIB", &TFCdProd::LucroSubsTrib},
    {"ALIQICMSREG00", &TFCdProd::AliqIcmsReg00},   {"BASEICMSREG00", &TFCdProd::BaseIcmsReg00},
    {"ALIQICMSPDV", &TFCdProd::AliqIcmsPdv}};

const TFCdProd::TColunaTela<QCheckBox> TFCdProd::ColunasMarca[3] = {
    {"PRODBLOQUEADO", &TFCdProd::ProdBloqueado}, {"FRACIONADO", &TFCdProd::Fracionado},
    {"SUBSTRIB", &TFCdProd::SubsTrib}};

TConsultasCdProd TFCdProd::Consultas() const
{
    return TConsultasCdProd(Conexao(), LoginContext().CodEmpresa);
}

void TFCdProd::PMostraDados()
{
    const TConsultasCdProd consultas = Consultas();
    if (!CodProdMostrar.trimmed().isEmpty())
        CodProdMostrar = ZeroEsquerda(CodProdMostrar.trimmed(), 6);
    TQueryBdeDbExpress p(Conexao());
    consultas.AbreProduto(p, CodProdMostrar);
    if (p.IsEmpty())
        return;
    auto txt = [&](const char* col) { return p.FieldByName(QString::fromLatin1(col)).AsString().trimmed(); };
    auto num = [&](const char* col) { return p.FieldByName(QString::fromLatin1(col)).AsFloat(); };
    const QString codigo = txt("CODPROD");
    CodProd->setText(codigo);
    Desativado->setChecked(txt("ATIVO") == QLatin1String("N"));
    Desativado->setStyleSheet(Desativado->isChecked() ? QStringLiteral("color: red") : QString());

    MostraEstoque(codigo);
    for (const auto& [coluna, campo] : ColunasMarca)
        (this->*campo)->setChecked(txt(coluna) == QLatin1String("S"));
    AceitaPrecoZero->setChecked(txt("ACEITAPRECOZERO") == QLatin1String("S"));
    // Emptied first so that the subgroup shown follows the group's list.
    CodSubGrupo->clear();
    for (const auto& [coluna, campo] : ColunasTexto)
        (this->*campo)->setText(txt(coluna));
    m_grupoDoProduto = CodGrupo->text();
    MostraGrupo->setText(consultas.DescricaoGrupo(CodGrupo->text()));
    CodFamilia->setText(txt("CODFAMILIA"));
    TipoProd->setText(TRegrasValoresProduto::TipoTela(txt("TIPOPROD")));
    ControleSerie->setText(txt("CONTROLESERIE"));
    ControleLote->setText(txt("CONTROLELOTE"));
    {
        const QSignalBlocker b(CodProdBaixa);
        CodProdBaixa->setText(txt("CODPRODBAIXA"));
    }
    FatorConvBaixa->SetValor(num("FATORCONVBAIXA"));
    MultDivBaixa->setText(txt("MULTDIVBAIXA"));
    MostraProdutoBaixa->setText(consultas.DescricaoProduto(CodProdBaixa->text()));
    // The numbers after the kind of product, which zeroes the rates it does not use.
    for (const auto& [coluna, campo] : ColunasNumero)
        (this->*campo)->SetValor(num(coluna));
    MostraLocalizacao->setText(txt("CODLOCAL").isEmpty() ? QString() : consultas.DescricaoLocal(txt("CODLOCAL")));
    UsaFarmaciaPopular->setChecked(txt("FARMACIAPOPULAR") == QLatin1String("S"));
    ContaCxa->setText(txt("CONTACXA"));
    MostraContaCxa->setText(txt("CONTACXA").isEmpty() ? QString() : consultas.DescricaoContaCaixa(txt("CONTACXA")));
    CodVolume->setText(txt("CODVOLUME"));
    MostraVolume->setText(txt("CODVOLUME").isEmpty() ? QString() : consultas.DescricaoVolume(txt("CODVOLUME")));
    Garantia->setText(p.FieldByName(QStringLiteral("GARANTIA")).IsNull() ? QString() : txt("GARANTIA"));

    MostraDetalhe(codigo);

    MostraGrades(codigo, p.FieldByName(QStringLiteral("GRADE")).AsInteger());

    // Manufacturer and main supplier.
    MostraFabricante->setText(consultas.DescricaoFabricante(CodFabric->text()));
    edCodFornec->setText(txt("PRINCIPALFORNEC"));
    MostraFornecedorPrincipal();

    // Tax controls.
    const std::array<bool, 6> tipos = LeTipoDiversos(txt("TIPODIVERSOS"));
    for (int i = 0; i < 6; ++i)
        TipoDiversos[i]->setChecked(tipos[size_t(i)]);
    CFOPDentroUF->setText(txt("CFOPDENTROUF"));
    CFOPForaUF->setText(txt("CFOPFORAUF"));
    LimIniLoteEntrega->SetValor(num("LIMINILOTEENTREGA"));
    LimFimLoteEntrega->SetValor(num("LIMFIMLOTEENTREGA"));
    MostraTributosExtras([&](const QString& coluna) { return p.FieldByName(coluna).Value(); });
    MostraMensagem00->setText(consultas.DescricaoMensagem(Mensagem00->text()));
    CarregaIcmsEmpresa(codigo);
    Sugestao->SetValor(num("SUGESTAO"));

    MostraPrecos(p, codigo);

    MostraEstatisticas(codigo, num("ALIQIPI"), num("VALORIPI"));
    for (int n = 0; n < 4; ++n)
        EdCampoLivre[n]->setText(p.FieldByName(QStringLiteral("CAMPOLIVRE%1").arg(n + 1)).AsString());
    Observacao->setPlainText(p.FieldByName(QStringLiteral("OBSERVACAO")).AsString());

    const bool navega = OpcaoProd == TOpcao::Consulta || OpcaoProd == TOpcao::Pesquisa || OpcaoProd.Ociosa();
    Botao("BtAnterior", navega);
    Botao("BtProximo", navega);
    Botao("btExportar", OpcaoProd == TOpcao::Consulta || OpcaoProd == TOpcao::Pesquisa);
    if (PageProdutos->currentIndex() != 0)
        DefineStatus(1, Descricao->text());
    AtualizaTitulo();
    m_recarregarAplicacoes = true;
    PCarregaAplicacoes();
    CodTipoServico->setText(consultas.CodTipoServico(codigo));
}

// Stock of the branch: sums, and the costs and limits of the last row read.
void TFCdProd::MostraEstoque(const QString& codigo)
{
    for (TEditNumerico* e : {Estoque, QuantBloqueada, PrecoMedio, PrecoCusto, EstMaximo, EstMinimo})
        e->SetValor(0);
    TQueryBdeDbExpress k(Conexao());
    Consultas().AbreEstoque(k, codigo);
    double estoque = 0, bloqueada = 0;
    for (k.First(); !k.Eof(); k.Next()) {
        estoque += k.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
        bloqueada += k.FieldByName(QStringLiteral("QUANTBLOQUEADA")).AsFloat();
        PrecoMedio->SetValor(k.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat());
        PrecoCusto->SetValor(k.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat());
        EstMaximo->SetValor(k.FieldByName(QStringLiteral("ESTMAXIMO")).AsFloat());
        EstMinimo->SetValor(k.FieldByName(QStringLiteral("ESTMINIMO")).AsFloat());
    }
    Estoque->SetValor(estoque);
    QuantBloqueada->SetValor(bloqueada);
    Disponivel->SetValor(estoque - bloqueada);
}

void TFCdProd::MostraDetalhe(const QString& codigo)
{
    TQueryBdeDbExpress d(Conexao());
    Consultas().AbreDetalhe(d, codigo);
    auto dt = [&](const char* col) { return d.IsEmpty() ? QString() : d.FieldByName(QString::fromLatin1(col)).AsString().trimmed(); };
    auto dn = [&](const char* col) { return d.IsEmpty() ? 0.0 : d.FieldByName(QString::fromLatin1(col)).AsFloat(); };
    AliqPis->SetValor(dn("ALIQPIS"));
    AliqCofins->SetValor(dn("ALIQCOFINS"));
    CstPis->setText(dt("PIS_CST"));
    CstCofins->setText(dt("COFINS_CST"));
    CodCsosn->setText(dt("CODCSOSN"));
    PrecoMaxVenda->SetValor(dn("PRECOMAXVENDA"));
    ControleReceituario->setText(dt("CONTROLERECEITUARIO"));
    CodigoAtividadeNFSe->setText(dt("CODIGOATIVIDADE"));
    CodigoListaServicoNFSe->setText(dt("CODIGOLISTASERVICO"));
    ckPisSt->setChecked(dn("PIS_ST") == 1);
    ckCofinsSt->setChecked(dn("COFINS_ST") == 1);
}

void TFCdProd::MostraGrades(const QString& codigo, int grade)
{
    QSignalBlocker b(Grade);
    for (int i = 0; i < Grade->count(); ++i)
        Grade->item(i)->setCheckState(Qt::Unchecked);
    GradeAtual = grade;
    m_gradeGravada = grade;
    if (grade > 0) {
        ListaGrades().clear();
        m_gradesBaixar.clear();
        m_barrasPorGrade.clear();
        m_precosPorGrade.clear();
        TQueryBdeDbExpress g(Conexao());
        Consultas().AbreGrades(g, codigo);
        for (g.First(); !g.Eof(); g.Next()) {
            const QString cod = g.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
            ListaGrades() << cod;
            m_barrasPorGrade << cod + QLatin1Char('=') + g.FieldByName(QStringLiteral("CODBARRA")).AsString().trimmed();
            m_precosPorGrade << cod + QLatin1Char('=') + g.FieldByName(QStringLiteral("PRECOGRADE")).AsString();
            const QString baixar = g.FieldByName(QStringLiteral("CODGRADEBAIXAR")).AsString().trimmed();
            if (!baixar.isEmpty())
                m_gradesBaixar << qMakePair(cod, baixar);
        }
        if (grade <= Grade->count())
            Grade->item(grade - 1)->setCheckState(Qt::Checked);
    }
}

void TFCdProd::MostraFornecedorPrincipal()
{
    edMostraFornec->clear();
    if (!edCodFornec->text().isEmpty() && OpcaoProd != TOpcao::Exclusao) {
        TQueryBdeDbExpress f(Conexao());
        Consultas().AbreFornecedor(f, edCodFornec->text());
        if (f.IsEmpty()) {
            MsgAviso(QStringLiteral("Fornecedor não cadastrado."));
            edCodFornec->clear();
        } else {
            if (f.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() != QLatin1String("S"))
                MsgInformacao(QStringLiteral("Fornecedor desativado."));
            edMostraFornec->setText(f.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
        }
    }
}

// Prices, from the branch's row when prices are per branch.
void TFCdProd::MostraPrecos(TQueryBdeDbExpress& p, const QString& codigo)
{
    // Prices per branch come from the branch's row (none: all empty).
    TValoresProduto v;
    const auto campo = [](TQueryBdeDbExpress& q) {
        return [&q](const QString& coluna) { return q.FieldByName(coluna).Value(); };
    };
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("PRECOPORFILIAL")) == QLatin1String("S")) {
        TQueryBdeDbExpress pf(Conexao());
        Consultas().AbrePrecoFilial(pf, codigo);
        if (!pf.IsEmpty())
            TRegrasValoresProduto::LePrecos(campo(pf), v);
    } else {
        TRegrasValoresProduto::LePrecos(campo(p), v);
    }
    for (size_t n = 0; n < 4; ++n) {
        Lucro[n]->SetValor(v.Lucros[n]);
        Preco[n]->SetValor(v.Precos[n]);
        DescricaoPreco[n]->setText(v.DescricoesPreco[n]);
    }
    PrecoPromocional->SetValor(v.PrecoPromocional);
    DataIniPromocao->SetData(v.InicioPromocao);
    DataFimPromocao->SetData(v.FimPromocao);
}

void TFCdProd::MostraEstatisticas(const QString& codProd, double aliqIpi, double valorIpi)
{
    for (int i = 0; i < 3; ++i) {
        Pr_Ult_Ent[i]->SetValor(0);
        Quant_Ult_Ent[i]->SetValor(0);
        for (QLineEdit* e : {Data_Ult_Ent[i], NumNf[i], Fornec_Ult_Ent[i], NomeFornecedor[i]})
            e->clear();
    }
    const bool comIpi = Param(QStringLiteral("PARACAD"), QStringLiteral("DADOSESTATISTICOSIPINFENT")) == QLatin1String("S");
    int i = 0;
    for (const TUltimaEntrada& e : Consultas().UltimasEntradas(codProd, comIpi, aliqIpi, valorIpi)) {
        Pr_Ult_Ent[i]->SetValor(e.Preco);
        Data_Ult_Ent[i]->setText(e.Data);
        Quant_Ult_Ent[i]->SetValor(e.Quantidade);
        NumNf[i]->setText(e.NumeroNf);
        Fornec_Ult_Ent[i]->setText(e.CodFornec);
        NomeFornecedor[i]->setText(e.NomeFornec);
        ++i;
    }
}

bool TFCdProd::FMovimentado()
{
    // Any ledger row, in any branch, makes the product moved; a deletion
    // also looks at the documents that name it.
    return TExclusaoProduto(Conexao()).Movimentado(CodProd->text().trimmed(), OpcaoProd == TOpcao::Exclusao);
}

double TFCdProd::FQuantEntregaPendente(const QString& codProd)
{
    return Consultas().QuantEntregaPendente(codProd);
}
