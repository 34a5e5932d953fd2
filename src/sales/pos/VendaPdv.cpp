#include "sales/pos/VendaPdv.h"

#include "sales/items/balanca/EtiquetaBalanca.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/RegrasEstoque.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"
#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

namespace {

TSenhaCancelamento& SenhaCancel()
{
    static TSenhaCancelamento s;
    return s;
}

bool Sim(const QString& v) { return v == QLatin1String("S"); }

QString SemAcento(QString s)
{
    s = s.toUpper();
    s.replace(QChar(0xCA), QLatin1Char('E'));
    s.replace(QChar(0xC9), QLatin1Char('E'));
    s.replace(QChar(0xD3), QLatin1Char('O'));
    s.replace(QChar(0xC1), QLatin1Char('A'));
    s.replace(QChar(0xCD), QLatin1Char('I'));
    s.replace(QChar(0xDA), QLatin1Char('U'));
    return s;
}

int DecimaisMascara(const QString& mascara)
{
    const int p = mascara.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? 0 : int(mascara.size()) - p - 1;
}

} // namespace

bool TVendaPdv::FLiberaSenha(const QString& tipoLiberacao)
{
    return Perguntas && Perguntas->FLiberaSenha(tipoLiberacao);
}

TSenhaCancelamento DefineSenhaCancelamento(TSenhaCancelamento senha)
{
    TSenhaCancelamento anterior = SenhaCancel();
    SenhaCancel() = std::move(senha);
    return anterior;
}

TVendaPdv::TVendaPdv(TConexao* conexao, TParametrosPdv& parametros)
    : m_conexao(conexao), m_par(parametros), m_busca(std::make_unique<TQuery>())
{
    m_busca->setObjectName(QStringLiteral("ProdutoBusca"));
    m_busca->SetConnection(conexao);
    Linhas.resize(1);
}

TVendaPdv::~TVendaPdv() = default;

// ---- Database helpers ------------------------------------------------------

QVariant TVendaPdv::Valor(const QString& sql, const QVariantList& p)
{
    if (m_escopoTecla > 0)
        return LeNaTecla(sql, p).valor;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

bool TVendaPdv::ExisteLinha(const QString& sql, const QVariantList& p)
{
    if (m_escopoTecla > 0)
        return LeNaTecla(sql, p).existe;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return !q.IsEmpty();
}

namespace {
QString ChaveLeitura(const QString& sql, const QVariantList& p)
{
    QString chave = sql;
    for (const QVariant& v : p) {
        chave += QChar(0x1f);
        chave += v.isNull() ? QStringLiteral("\x1e") : v.toString();
    }
    return chave;
}
} // namespace

TVendaPdv::TEscopoTecla::~TEscopoTecla()
{
    if (--m_v.m_escopoTecla == 0)
        m_v.EsqueceTecla();
}

void TVendaPdv::EsqueceTecla()
{
    m_lidosTecla.clear();
    m_compProdTecla.clear();
    m_precoEspecialTecla.clear();
    m_produtoTecla.clear();
}

const TVendaPdv::TLidoNaTecla& TVendaPdv::LeNaTecla(const QString& sql, const QVariantList& p)
{
    const QString chave = ChaveLeitura(sql, p);
    auto it = m_lidosTecla.constFind(chave);
    if (it != m_lidosTecla.cend())
        return *it;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    TLidoNaTecla lido;
    lido.existe = !q.IsEmpty();
    if (lido.existe)
        lido.valor = q.DataSet()->Fields(0).Value();
    return *m_lidosTecla.insert(chave, lido);
}

QVariant TVendaPdv::CampoProduto(const QString& codigo, const char* coluna)
{
    const QString nome = QLatin1String(coluna);
    if (m_escopoTecla > 0 && !m_produtoTecla.isEmpty() && m_produtoTecla == codigo.trimmed() && m_produto.contains(nome))
        return m_produto.value(nome);
    return Valor(QStringLiteral("select %1 from PRODUTO where CODPROD = :P").arg(nome), {codigo});
}

QString TVendaPdv::P(const char* coluna) const { return m_produto.value(QLatin1String(coluna)).toString().trimmed(); }
double TVendaPdv::PF(const char* coluna) const { return m_produto.value(QLatin1String(coluna)).toDouble(); }

// ---- Masks -----------------------------------------------------------------

void TVendaPdv::CopiaMascaras()
{
    MascPreco = m_par.Fat(QStringLiteral("MASCPRECO"));
    MascQuant = m_par.Fat(QStringLiteral("MASCQUANT"));
    if (MascPreco.isEmpty())
        MascPreco = QStringLiteral("###,##0.00");
    if (MascQuant.isEmpty())
        MascQuant = QStringLiteral("###,##0.000");
    DecimaisPreco = DecimaisMascara(MascPreco);
    DecimaisQuant = DecimaisMascara(MascQuant);
    NaoInsereFrete = Sim(m_par.Fat(QStringLiteral("NAOINSEREFRETE")));
}

void TVendaPdv::CarregaUsuariosAltPreco()
{
    // Every name must be followed by "/": a text after the last "/" is not taken.
    UsuariosAltPreco.clear();
    QStringList partes = m_par.Fat(QStringLiteral("USUARIOALTPRECO")).toUpper().split(QLatin1Char('/'));
    partes.removeLast();
    for (const QString& n : partes)
        UsuariosAltPreco << n.trimmed();
}

void TVendaPdv::CarregaMaxItens()
{
    const QVariant v = Valor(QStringLiteral("select TAMANHO from TABPDV where NOME = 'Qtd. De Itens'"));
    MaxItensPDV = v.isValid() && !v.isNull() ? v.toInt() : 999;
}

QString TVendaPdv::FmtPreco(double v) const { return FFormataValorMascara(MascPreco, v).trimmed(); }
QString TVendaPdv::FmtQuant(double v) const { return FFormataValorMascara(MascQuant, v).trimmed(); }

double TVendaPdv::LeNumero(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool valido = false;
    const double v = t.toDouble(&valido);
    if (ok)
        *ok = valido;
    return valido ? v : 0;
}

const TVendaPdv::TBaixa& TVendaPdv::Baixa(const QString& codigo)
{
    auto it = m_baixas.find(codigo);
    if (it != m_baixas.end())
        return *it;
    TBaixa b;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) {
        b.produto = q.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed();
        b.fator = q.FieldByName(QStringLiteral("FATORCONVBAIXA")).AsFloat();
        b.multDiv = q.FieldByName(QStringLiteral("MULTDIVBAIXA")).AsString().trimmed();
    }
    return *m_baixas.insert(codigo, b);
}

void TVendaPdv::LimpaLinhas()
{
    m_baixas.clear();
    Linhas.clear();
    Linhas.resize(1);
    Linha = 0;
    Coluna = ColCodigo;
    TotalGeral = 0;
    PrecosLiberados.clear();
    EstBaixado.clear();
    KitsConfirmados = false;
    KitsConferidos.clear();
    PromocaoVisivel = false;
    LabelPreco.clear();
    DescontoVlr = 0;
    DescontoPerc = 0;
    KitsVenda.clear();
    Frete = 0;
    QtdFrete = 0;
    CodLocal.clear();
}

bool TVendaPdv::LinhaLoose(const QString& c) const
{
    return c.startsWith(QLatin1Char('P')) || c.startsWith(QLatin1Char('S'));
}

QString TVendaPdv::GradeCodigo(const QString& celula) const
{
    const QString g = celula.left(4).trimmed();
    return g.isEmpty() ? QString() : FCompletaEsquerda(g, 4, QLatin1Char('0'));
}

// Grade whose stock the line uses: "0000" without grades or for GRADE 2.
QString TVendaPdv::GradeEstoque(const QString& celula)
{
    const double grade = PF("GRADE");
    const QString g = GradeCodigo(celula);
    return (g.isEmpty() || grade <= 0 || grade == 2) ? QStringLiteral("0000") : g;
}

void TVendaPdv::ResetaLinha(TLinhaPdv& l)
{
    l.Limpa(ColSel, ColUnd);
    l[ColGrade].clear();
    l[ColRef].clear();
    l[ColQtde] = FmtQuant(0);
    l[ColPreco] = FmtPreco(0);
    l[ColTotal] = FmtPreco(0);
}

void TVendaPdv::NovaLinha()
{
    Linhas.append(TLinhaPdv());
}

// ---- Product dataset -------------------------------------------------------

bool TVendaPdv::FMontaSqlProduto(const QString& codigo)
{
    TQuery q;
    q.SetConnection(m_conexao);
    QString sql = QStringLiteral("Select * From Produto Where CodProd = :PCodProd");
    if (Sim(m_par.Fat(QStringLiteral("PRECOPORFILIAL"))))
        sql = QStringLiteral("Select PRODUTO.*, PRECOFILIAL.PRECO AS PRECOFIL, PRECOFILIAL.PRECO2 AS PRECOFIL2, "
                             "PRECOFILIAL.PRECO3 AS PRECOFIL3, PRECOFILIAL.PRECO4 AS PRECOFIL4 From Produto "
                             "Left Join PrecoFilial On PrecoFilial.CodProd = Produto.CodProd And "
                             "PrecoFilial.CodEmpresa = :PCodEmpresa Where Produto.CodProd = :PCodProd");
    q.SQL().SetText(sql);
    if (q.Params().Count() > 1)
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(FCompletaEsquerda(codigo.trimmed(), 6, QLatin1Char('0')).left(6));
    q.Open();
    m_produto.clear();
    m_produtoTecla.clear();
    if (q.IsEmpty())
        return false;
    for (const QString& n : q.FieldNames())
        m_produto.insert(n.toUpper(), q.FieldByName(n).Value());
    if (m_escopoTecla > 0)
        m_produtoTecla = P("CODPROD");
    if (m_produto.contains(QStringLiteral("PRECOFIL"))) {
        // Branch prices, when the branch has its own row.
        for (const char* par : {"", "2", "3", "4"}) {
            const QVariant v = m_produto.value(QStringLiteral("PRECOFIL") + QLatin1String(par));
            if (!v.isNull())
                m_produto.insert(QStringLiteral("PRECO") + QLatin1String(par), v);
        }
    }
    return true;
}

void TVendaPdv::GarantaProduto(const QString& codigo)
{
    const QString c = codigo.trimmed().left(6);
    if (CodProdCarregado() != c)
        FMontaSqlProduto(c);
}

bool TVendaPdv::FProdutoTemGrade(const QString& codigo)
{
    return ExisteLinha(QStringLiteral("SELECT first 1 CODPROD FROM PRODGRADE WHERE CODPROD = :PCODPROD"), {codigo.trimmed()});
}

bool TVendaPdv::FQuantidadeMultipla(const QString& codigo, const QString& quantidade)
{
    GarantaProduto(codigo);
    const double multiplo = PF("MULTIPLO");
    if (multiplo <= 0)
        return true;
    const double q = LeNumero(quantidade) / multiplo;
    return std::fabs(q - std::round(q)) < 1e-9;
}

bool TVendaPdv::FProdutoControlaSerie(const QString& codigo)
{
    if (!Sim(CampoProduto(codigo, "CONTROLESERIE").toString().trimmed()))
        return false;
    MsgAviso(QStringLiteral("Produto usa controle de série, não é permitida a venda no PDV.\rUtilize a Digitação e "
                            "Emissão de Nota Fiscal."));
    ResetaLinha(Atual());
    Coluna = ColCodigo;
    return true;
}

bool TVendaPdv::FProdutoControlaLote(const QString& codigo)
{
    if (!Sim(CampoProduto(codigo, "CONTROLELOTE").toString().trimmed()))
        return false;
    MsgAviso(QStringLiteral("Produto usa controle de lote, não é permitida a venda no PDV.\rUtilize a Digitação e "
                            "Emissão de Nota Fiscal."));
    ResetaLinha(Atual());
    Coluna = ColCodigo;
    return true;
}

bool TVendaPdv::FUsuarioAltPreco(const QString& usuario) const
{
    return UsuariosAltPreco.contains(usuario.trimmed().toUpper());
}

bool TVendaPdv::FDireitoAltPreco() const
{
    if (FUsuarioAltPreco(LoginContext().Usuario))
        return true;
    if (Cab.CodVendedor.trimmed().isEmpty())
        return false;
    auto* self = const_cast<TVendaPdv*>(this);
    return Sim(self->Valor(QStringLiteral("select MUDAPRECOPDV from VENDEND where CODVENDEDOR = :P"),
                           {Cab.CodVendedor.trimmed()})
                   .toString()
                   .trimmed());
}

double TVendaPdv::FUltimoPrecoCliente(const QString& cliente, const QString& codigo, const QString& grade)
{
    return Valor(QStringLiteral("select first 1 I.PRECOUNIT from PEDIDOI I where I.CODEMPRESA = :E and I.TIPOPEDIDO = '55' "
                                "and I.CODCLIENTE = :C and I.CODPROD = :P and I.CODGRADE = :G order by I.CODPEDIDO desc"),
                 {LoginContext().CodEmpresa, cliente, codigo, grade})
        .toDouble();
}

void TVendaPdv::PMostraUltimoPreco(int linha)
{
    if (!Sim(m_par.Pdv(QStringLiteral("MOSTRAULTIMOPRECO"))) || linha < 0 || linha >= Linhas.size())
        return;
    const TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty()) {
        UltimoPreco = QStringLiteral("0,00");
        LinhaUltimoPreco = linha;
        return;
    }
    if (linha == LinhaUltimoPreco)
        return;
    LinhaUltimoPreco = linha;
    QString g = GradeCodigo(l[ColGrade]);
    if (g.isEmpty())
        g = QStringLiteral("0000");
    try {
        UltimoPreco = FFormataValorMascara(QStringLiteral("##,##0.00"),
                                           FUltimoPrecoCliente(Cab.CodCliente, l[ColCodigo].trimmed(), g))
                          .trimmed();
    } catch (...) {
        UltimoPreco = QStringLiteral("0,00");
    }
}

void TVendaPdv::PAvisaEstoqueMinimo(const QString& codigo, double quantidade)
{
    if (!Sim(m_par.Pdv(QStringLiteral("AVISAESTOQUEMINIMO"))) || LinhaLoose(codigo))
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select Estoque, Coalesce(EstMinimo, 0) As Minimo From CompProd "
                                   "Where CodEmpresa = :PCodEmpresa And CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return;
    const double minimo = q.FieldByName(QStringLiteral("MINIMO")).AsFloat();
    const double estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
    if (minimo > 0 && !(estoque - quantidade > minimo))
        MsgAviso(QStringLiteral("O produto \"") + codigo + QStringLiteral("\" atingiu o estoque mínimo.\rEstoque mínimo: ") +
                 FmtQuant(minimo) + QStringLiteral("."));
}

// ---- Grid keys -------------------------------------------------------------

void TVendaPdv::CodigoGenericoCurto()
{
    QString& cod = Atual()[ColCodigo];
    const QString t = cod.trimmed();
    if (!LinhaLoose(t) || t.size() >= 6)
        return;
    const QString resto = t.mid(1, 5);
    if (!resto.isEmpty() && !FSoDigitos(resto))
        return;
    cod = t.left(1) + FCompletaEsquerda(resto, 5, QLatin1Char('0'));
}

QString TVendaPdv::FProximoCodigoGenerico() const
{
    for (int n = 1; n <= 29; ++n) {
        const QString c = QStringLiteral("S%1").arg(n, 5, 10, QLatin1Char('0'));
        bool usado = false;
        for (const TLinhaPdv& l : Linhas)
            usado = usado || l[ColCodigo].trimmed() == c;
        if (!usado)
            return c;
    }
    return QStringLiteral("S00030");
}

bool TVendaPdv::TeclaEnter()
{
    if (!Opcao.Grava())
        return false;
    const TEscopoTecla escopo(*this);
    if (Linha == Linhas.size() - 1) {
        TLinhaPdv& u = Linhas.last();
        if (u[ColQtde].isEmpty())
            u[ColQtde] = FmtQuant(0);
        if (u[ColPreco].isEmpty())
            u[ColPreco] = FmtPreco(0);
        if (u[ColTotal].isEmpty())
            u[ColTotal] = FmtPreco(0);
    }
    TotalAnterior = Atual()[ColTotal];
    Atual()[ColCodigo] = Atual()[ColCodigo].toUpper();
    CodigoEdicaoPreco = Atual()[ColCodigo];
    CodigoGenericoCurto();
    if (Coluna == ColCodigo && Linhas.size() > MaxItensPDV && Sim(m_par.Fat(QStringLiteral("AVISAQTEITENSPDV"))) &&
        !AvisoMaxItensDado) {
        if (!MsgPergunta(QStringLiteral("A quantidade máxima de itens foi atingida.\rDeseja continuar?"))) {
            Linhas.last().Limpa();
            Linha = Linhas.size() - 1;
            Coluna = ColCodigo;
            return true;
        }
        AvisoMaxItensDado = true;
    }
    switch (Coluna) {
    case ColCodigo: EnterCodigo(); break;
    case ColDescricao: EnterDescricao(); break;
    case ColGrade: EnterGrade(); break;
    case ColQtde: EnterQtde(); break;
    case ColPreco: EnterPreco(); break;
    default: break;
    }
    return true;
}

bool TVendaPdv::EnterCodigo()
{
    const int r = Linha;
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty()) {
        const QString cod = PesquisaProduto ? PesquisaProduto() : QString();
        if (cod.trimmed().isEmpty())
            return false;
        FMontaSqlProduto(cod);
        l[ColCodigo] = cod.trimmed();
        l[ColDescricao] = P("DESCRICAO");
        l[ColUnd] = P("UNIDADESAIDA");
        if (MostraProdutosAgregados)
            MostraProdutosAgregados(l[ColCodigo]);
        if (FProdutoControlaSerie(l[ColCodigo]) || FProdutoControlaLote(l[ColCodigo]))
            return false;
        PIdentificaTipoPreco();
        PPreenchePreco();
        l[ColRef] = P("REFERENCIA");
        Coluna = ColGrade;
        if (FProcCodProd(true, true, false)) {
            LinhaUltimoPreco = -1;
            PMostraUltimoPreco(Linha);
            return true;
        }
        Coluna = ColCodigo;
        return false;
    }
    CodigoEdicaoPreco.clear();
    l[ColSel].clear();
    const QString digitado = l[ColCodigo];
    PrecoAnterior = l[ColPreco];
    if (!LinhaLoose(l[ColCodigo]))
        l[ColDescricao].clear();
    l[ColUnd].clear();
    l[ColGrade].clear();
    l[ColRef].clear();
    if (l[ColQtde].trimmed().isEmpty())
        l[ColQtde] = FmtQuant(0);
    l[ColPreco] = FmtPreco(0);
    l[ColTotal] = FmtPreco(0);
    const QVariant atual = Valor(QStringLiteral("Select ReferenciaAtual From RelacionaRefAnt Where ReferenciaAntiga = :PReferencia"),
                                 {l[ColCodigo].trimmed()});
    if (atual.isValid() && !atual.isNull() && !atual.toString().trimmed().isEmpty())
        l[ColCodigo] = atual.toString().trimmed();
    if (!FProcCodProd(true, true, false)) {
        Coluna = ColCodigo;
        return false;
    }
    TLinhaPdv& lr = Linhas[r];
    if (P("DESCRICAO") == lr[ColDescricao])
        lr.DescricaoPropria.clear();
    if (lr[ColCodigo] == digitado && LeNumero(PrecoAnterior) != 0)
        lr[ColPreco] = PrecoAnterior;
    if (LinhaLoose(lr[ColCodigo]))
        Coluna = ColDescricao;
    const QString codigo = lr[ColCodigo];
    if (Sim(m_par.Tlm(QStringLiteral("PDVINCLUIPRODAUTO"))) && Linha == r && !PesagemFalhou && !CodBarraBalanca) {
        PPreenchePreco();
        PrecoLinha = LeNumero(lr[ColPreco]);
        const double q = LeNumero(lr[ColQtde]);
        if ((codigo != digitado && q == 0) || q == 1) {
            PodeTerminarLinha = true;
            lr[ColQtde] = FmtQuant(1);
            QtdeLinha = 1;
            if (!FProdutoTemGrade(codigo))
                PTermina();
        }
    }
    LinhaUltimoPreco = -1;
    PMostraUltimoPreco(Linha);
    if (MostraProdutosAgregados)
        MostraProdutosAgregados(codigo);
    const int atualLinha = Linha;
    Linha = r;
    if (FProdutoControlaSerie(codigo) || FProdutoControlaLote(codigo)) {
        return false;
    }
    if (Linha == r && atualLinha != r)
        Linha = atualLinha;
    return true;
}

bool TVendaPdv::EnterDescricao()
{
    TLinhaPdv& l = Atual();
    l[ColDescricao] = l[ColDescricao].toUpper().left(50);
    if (l[ColCodigo].trimmed().isEmpty()) {
        l[ColCodigo] = FProximoCodigoGenerico();
        if (!FProcCodProd(false, false, false)) {
            Atual()[ColCodigo].clear();
            Coluna = ColDescricao;
            return false;
        }
    }
    Coluna = ColQtde;
    return true;
}

bool TVendaPdv::EnterGrade()
{
    TLinhaPdv& l = Atual();
    if (l[ColGrade].trimmed().isEmpty()) {
        GarantaProduto(l[ColCodigo]);
        if (AbreJanelaGrade)
            AbreJanelaGrade(l[ColCodigo], int(PF("GRADE")));
        return true;
    }
    if (!l[ColCodigo].trimmed().isEmpty()) {
        const QString g = FCompletaEsquerda(l[ColGrade].left(4).trimmed(), 4, QLatin1Char('0'));
        if (FDescricaoGrade(l[ColCodigo].trimmed(), g).trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Grade não cadastrada para este produto."));
            l[ColGrade].clear();
            Coluna = ColGrade;
            return false;
        }
    }
    if (!ImportandoItens && !FProcCodProd(false, false, false)) {
        ResetaLinha(Atual());
        Coluna = ColCodigo;
        return false;
    }
    TLinhaPdv& lr = Atual();
    GarantaProduto(lr[ColCodigo]);
    if (PF("GRADE") < 1)
        lr[ColGrade] = QString::fromUtf8(GradePadrao);
    const QString g = FCompletaEsquerda(lr[ColGrade].left(4).trimmed(), 4, QLatin1Char('0'));
    if (PF("GRADE") > 0) {
        const QString texto = FDescricaoGrade(lr[ColCodigo].trimmed(), g);
        if (texto.trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Grade não cadastrada para este produto."));
            lr[ColGrade].clear();
            Coluna = ColGrade;
            return false;
        }
        lr[ColGrade] = g + QStringLiteral(" | ") + texto;
    }
    if (g != QLatin1String("0000")) {
        const double s = FTaxaAumentoPreco();
        const double pg = Valor(QStringLiteral("Select PrecoGrade From ProdGrade Where CodProd = :PCodProd And CodGrade = :PCodGrade"),
                                {lr[ColCodigo].trimmed(), g})
                              .toDouble();
        if (pg != 0) {
            lr[ColPreco] = FmtPreco(pg);
        } else if (PromocaoValida() && PF("PRECOPROMO") > 0) {
            const double pp = PF("PRECOPROMO");
            lr[ColPreco] = FmtPreco(pp + pp * s / 100);
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
            lr.TipoPreco = QStringLiteral("5");
        } else {
            lr[ColPreco] = FmtPreco(FPrecoProduto());
        }
        const double esp = FPrecoEspecialLinha(g);
        if (std::round(esp * 10000) != 0)
            lr[ColPreco] = FmtPreco(esp + esp * s / 100);
    }
    Coluna = ColQtde;
    return true;
}

bool TVendaPdv::EnterQtde()
{
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty()) {
        l[ColQtde] = FmtQuant(0);
        MsgAviso(QStringLiteral("Informe o produto."));
        Coluna = ColCodigo;
        return false;
    }
    const QString codigo = l[ColCodigo].trimmed();
    GarantaProduto(codigo);
    if (l[ColQtde].trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Quantidade não pode ficar em branco."));
        return false;
    }
    bool ok = false;
    const double q = LeNumero(l[ColQtde], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para quantidade."));
        l[ColQtde] = FmtQuant(0);
        return false;
    }
    if (q <= 0) {
        MsgAviso(QStringLiteral("Quantidade deve ser maior que zero."));
        l[ColQtde] = FmtQuant(0);
        return false;
    }
    if (Sim(m_par.Pdv(QStringLiteral("VALIDARMULTIPLOS"))) && !FQuantidadeMultipla(codigo, l[ColQtde])) {
        MsgAviso(QStringLiteral("Quantidade informada não é múltiplo de ") +
                 FFormataValorMascara(QStringLiteral("##0.000"), PF("MULTIPLO")).trimmed() + QStringLiteral("."));
        return false;
    }
    if (!FValidaFracionado(m_conexao, codigo, l[ColQtde]))
        return false;
    QtdeLinha = q;
    double soma = 0;
    for (const TLinhaPdv& o : Linhas)
        if (o[ColCodigo].trimmed() == codigo && o[ColGrade] == l[ColGrade] && !o[ColQtde].trimmed().isEmpty())
            soma += LeNumero(o[ColQtde]);
    if (!FValidaEstoqueLinhaGrid(Linha, true, soma, false, false)) {
        Coluna = ColQtde;
        return false;
    }
    KitsConferidos.clear();
    if (!FValidaKitLinha(codigo, QtdeLinha)) {
        Coluna = ColQtde;
        return false;
    }
    const QString altera = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
    const bool direito = FDireitoAltPreco();
    const bool vaiPreco = (altera == QLatin1String("S") || altera == QLatin1String("M") || altera == QLatin1String("X") ||
                           altera.isEmpty()) &&
                          direito;
    if (vaiPreco) {
        l[ColQtde] = FmtQuant(q);
        Coluna = ColPreco;
    }
    PAvisaEstoqueMinimo(codigo, QtdeLinha);
    if (LinhaLoose(codigo)) {
        Coluna = ColPreco;
        return true;
    }
    if (altera == QLatin1String("N") || !direito) {
        PodeTerminarLinha = true;
        PrecoLinha = LeNumero(l[ColPreco]);
        QtdeLinha = q;
        l[ColQtde] = FmtQuant(q);
        PTermina();
    }
    return true;
}

bool TVendaPdv::EnterPreco()
{
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty()) {
        l[ColPreco] = QStringLiteral("0,00");
        MsgAviso(QStringLiteral("Informe o produto."));
        Coluna = ColCodigo;
        return false;
    }
    GarantaProduto(l[ColCodigo]);
    PodeTerminarLinha = true;
    bool ok = false;
    PrecoLinha = LeNumero(l[ColPreco], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para o preço."));
        l[ColPreco] = FmtPreco(0);
        return false;
    }
    QtdeLinha = LeNumero(l[ColQtde], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para a quantidade."));
        l[ColQtde] = FmtQuant(0);
        Coluna = ColQtde;
        return false;
    }
    if (PrecoLinha < 0) {
        MsgAviso(QStringLiteral("Preço não pode ser menor que zero."));
        return false;
    }
    if (FValidaEstoqueLinhaGrid(Linha, false, QtdeLinha, false, false)) {
        if (Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))))
            PVerificaCusto();
        PTermina();
    }
    return true;
}

bool TVendaPdv::TeclaAbaixo()
{
    if (!Opcao.Grava())
        return false;
    const QString altera = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
    if (Coluna != ColPreco || (altera != QLatin1String("M") && altera != QLatin1String("X")) || !FDireitoAltPreco())
        return false;
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty())
        return true;
    GarantaProduto(l[ColCodigo]);
    const double s = FTaxaAumentoPreco();
    auto poe = [&](const char* coluna, int tipo) {
        const double p = PF(coluna);
        l[ColPreco] = FmtPreco(p + p * s / 100);
        LabelPreco = QStringLiteral("* Preço %1 *").arg(tipo);
        l.TipoPreco = QString::number(tipo);
    };
    const int atual = TipoPrecoAtual;
    switch (atual) {
    case 1: poe("PRECO2", 2); TipoPrecoAtual = 2; break;
    case 2: poe("PRECO3", 3); TipoPrecoAtual = 3; break;
    case 3: poe("PRECO4", 4); TipoPrecoAtual = 4; break;
    case 4: {
        poe("PRECO", 1);
        TipoPrecoAtual = 1;
        if (PromocaoValida() && PF("PRECOPROMO") > 0) {
            const double pp = PF("PRECOPROMO");
            l[ColPreco] = FmtPreco(pp + pp * s / 100);
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
            l.TipoPreco = QStringLiteral("5");
        }
        const double esp = FPrecoEspecialLinha(GradeCodigo(l[ColGrade]));
        if (std::round(esp * 10000) != 0) {
            l[ColPreco] = FmtPreco(esp + esp * s / 100);
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
            l.TipoPreco = QStringLiteral("5");
        }
        break;
    }
    case 10: return true;
    default: poe("PRECO", 1); TipoPrecoAtual = 1; break;
    }
    if (atual != 4)
        PReplicaPrecoLiberado(Linha);
    return true;
}

void TVendaPdv::TeclaInsert()
{
    if (!Opcao.Grava())
        return;
    ItemInseridoAlteracao = true;
    const TLinhaPdv& u = Linhas.last();
    if (LeNumero(u[ColTotal]) != 0 && LeNumero(u[ColPreco]) != 0 && LeNumero(u[ColQtde]) != 0) {
        if (!u[ColCodigo].trimmed().isEmpty())
            NovaLinha();
        Linha = Linhas.size() - 1;
        Coluna = ColCodigo;
        return;
    }
    MsgAviso(QStringLiteral("Você não pode incluir um outro item sem terminar de digitar o produto atual.\rVerifique se a "
                            "quantidade e o preço unitário estão preenchidos, ou até mesmo se o código do produto foi "
                            "informado."));
    Coluna = ColQtde;
}

bool TVendaPdv::TeclaDelete()
{
    if (!Opcao.Grava() || VendaDeReserva)
        return false;
    ItemInseridoAlteracao = false;
    const int r = Linha;
    if (Linhas[r][ColCodigo].trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Impossível excluir um item que não foi digitado."));
        Coluna = ColCodigo;
        return false;
    }
    if (Opcao != TOpcao::Inclusao && !Cab.CodPedido.trimmed().isEmpty() &&
        Valor(QStringLiteral("select FATURADO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
              {LoginContext().CodEmpresa, FCompletaEsquerda(Cab.CodPedido.trimmed(), 8, QLatin1Char('0')).right(8)})
                .toString()
                .trimmed() == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Impossível excluir um item de um pedido faturado."));
        Coluna = ColCodigo;
        return false;
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do item?")))
        return false;
    const QString codigo = Linhas[r][ColCodigo].trimmed();
    if (VendaDeOrcamento && FItemBrinde(codigo)) {
        MsgAviso(QStringLiteral("Itens brinde não podem ser retirados do pedido."));
        return false;
    }
    if (SenhaCancel() ? !SenhaCancel()(QStringLiteral("Digite a senha para a exclusão"))
                      : (ChecaSenhaCancel && !ChecaSenhaCancel(QStringLiteral("Digite a senha para a exclusão"))))
        return false;
    Coluna = ColCodigo;
    Linhas.removeAt(r);
    // The gifts go after the line, so that the line removed is the one
    // under the cursor whatever gift lines go with it.
    if (VendaDeOrcamento)
        PRetiraBrindes(codigo);
    LinhaUltimoPreco = -1;
    while (Linhas.size() > 0 && Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    Linhas.append(TLinhaPdv());
    if (Linhas.size() > 1 && !Linhas[Linhas.size() - 2][ColCodigo].trimmed().isEmpty() && false)
        Linhas.removeLast();
    PCalculaTotalGeral();
    Linha = qMin(r, int(Linhas.size()) - 1);
    PMostraUltimoPreco(Linha);
    return true;
}

void TVendaPdv::PApagaProduto() { Atual().Limpa(); }

// ---- Typing into a cell ----------------------------------------------------

bool TVendaPdv::FPodeEditarCelula(int linha, int coluna)
{
    if (!Opcao.Grava() || ItensSoConsulta)
        return false;
    // A sale of an imported quote is kept as the quote made it where the
    // installation blocks such sales (unless its lines are keyed by hand).
    if (VendaDeOrcamento && !Sim(m_par.Fat(QStringLiteral("GRIDMANUALIMPORC"))) &&
        Sim(m_par.Fat(QStringLiteral("ALTERAPDVIMP"))))
        return false;
    if (VendaDeReserva)
        return coluna == ColPreco;
    const TLinhaPdv& l = Linhas[linha];
    const QString cod = l[ColCodigo].trimmed();
    const bool loose = cod.startsWith(QLatin1Char('P')) || cod.startsWith(QLatin1Char('S'));
    switch (coluna) {
    case ColSel:
    case ColTotal:
    case ColRef:
    case ColUnd: return false;
    case ColCodigo: return !(cod.size() == 6 && !l[ColDescricao].trimmed().isEmpty());
    case ColDescricao: return cod.isEmpty() || loose;
    case ColPreco: {
        if (loose)
            return true;
        if (m_par.Pdv(QStringLiteral("PRECOKIT")).toInt() > 0 && FTemKit(cod))
            return false;
        const QString a = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
        if (a == QLatin1String("N"))
            return false;
        return FDireitoAltPreco();
    }
    default: return true;
    }
}

bool TVendaPdv::FAceitaCaractere(QChar ch)
{
    if (QStringLiteral("%&'(.").contains(ch) == false) {
        if (Opcao == TOpcao::Exclusao) {
            MsgAviso(QStringLiteral("Não é possível realizar alterações no modo de cancelamento.\rÉ possível somente a exclusão "
                                    "dos registros."));
            return false;
        }
        if (Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa) {
            MsgAviso(QStringLiteral("Não é possível realizar alterações no modo de consulta.\rÉ possível somente a "
                                    "visualização dos registros."));
            return false;
        }
    }
    const TLinhaPdv& l = Atual();
    if (Coluna == ColCodigo && !SubstituiCelula && l[ColCodigo].size() >= 20)
        return false;
    if (Coluna == ColQtde || Coluna == ColPreco) {
        if (!ch.isDigit() && ch != QLatin1Char(','))
            return false;
        if (Coluna == ColPreco) {
            const QString cod = l[ColCodigo].trimmed();
            if (!(cod.startsWith(QLatin1Char('P')) || cod.startsWith(QLatin1Char('S'))) &&
                m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("M") && FDireitoAltPreco())
                return false;
        }
    }
    return FPodeEditarCelula(Linha, Coluna);
}

void TVendaPdv::DigitaNaCelula(const QString& texto)
{
    if (texto.isEmpty() || !FAceitaCaractere(texto.at(0)))
        return;
    QString& cel = Atual()[Coluna];
    if (SubstituiCelula) {
        cel.clear();
        if (Coluna == ColCodigo)
            Atual()[ColTotal] = QStringLiteral("0,00");
    }
    cel += Coluna == ColCodigo ? texto.toUpper() : texto;
    SubstituiCelula = false;
}

void TVendaPdv::ApagaCaractere()
{
    if (!FPodeEditarCelula(Linha, Coluna))
        return;
    Atual()[Coluna].chop(1);
    SubstituiCelula = false;
}

bool TVendaPdv::FItemBrinde(const QString& codProd) const
{
    for (const TBrindeOrc& b : BrindesOrc)
        if (b.CodProd == codProd)
            return true;
    return false;
}

void TVendaPdv::PRetiraBrindes(const QString& codProd)
{
    for (;;) {
        int brinde = -1, linha = -1;
        for (int i = 0; i < BrindesOrc.size() && linha < 0; ++i) {
            if (BrindesOrc[i].CodProdOriginal != codProd)
                continue;
            for (int k = 0; k < Linhas.size(); ++k)
                if (Linhas[k][ColCodigo].trimmed() == BrindesOrc[i].CodProd) {
                    brinde = i;
                    linha = k;
                    break;
                }
        }
        if (linha < 0)
            return;
        const TBrindeOrc b = BrindesOrc[brinde];
        TLinhaPdv& l = Linhas[linha];
        const double resta = LeNumero(l[ColQtde]) - b.Quantidade;
        DescontoVlr -= b.PrecoUnit * b.Quantidade;
        if (resta > 0) {
            l[ColQtde] = FmtQuant(resta);
            l[ColTotal] = FmtPreco(resta * LeNumero(l[ColPreco]));
        } else {
            l.Limpa();
            if (DescontoVlr < 0)
                DescontoVlr = 0;
            PCompactaGrid();
        }
        BrindesOrc.removeAt(brinde);
    }
}

void TVendaPdv::PTerminaLinhaAtual()
{
    if (Atual()[ColCodigo].trimmed().isEmpty())
        return;
    Coluna = ColPreco;
    TeclaEnter();
}

void TVendaPdv::PCompactaGrid()
{
    if (Linhas.size() < 2)
        return;
    for (int i = Linhas.size() - 1; i >= 0; --i)
        if (Linhas[i][ColCodigo].trimmed().isEmpty() || Linhas[i][ColDescricao].trimmed().isEmpty())
            Linhas.removeAt(i);
    if (Linhas.isEmpty())
        Linhas.resize(1);
    Linha = qMin(Linha, int(Linhas.size()) - 1);
}

// ---- Product processing ----------------------------------------------------

bool TVendaPdv::FBuscaProdutoGbrs(QString& codigo, QString& chave)
{
    auto porReferencia = [this](const QString& ref) {
        TQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(FMontaSelectProduto(m_par.Fat(QStringLiteral("PRECOPORFILIAL"))) +
                        QStringLiteral(" and ReFerencia = :PReferencia"));
        q.ParamByName(QStringLiteral("PReferencia")).SetAsString(ref.left(20));
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    };
    QString achado;
    if (codigo.size() > 6) {
        achado = porReferencia(codigo);
        const QString t = codigo.trimmed();
        if (achado.isEmpty() && t.size() == 12)
            achado = porReferencia(QStringLiteral("0") + t.left(12));
        else if (achado.isEmpty() && t.size() >= 14)
            achado = porReferencia(t.mid(1, 13));
        if (!achado.isEmpty()) {
            chave = QStringLiteral("Referência");
            return FMontaSqlProduto(achado);
        }
    } else {
        const QString c6 = FCompletaEsquerda(codigo.left(6).trimmed(), 6, QLatin1Char('0'));
        if (FMontaSqlProduto(c6) && P("ATIVO") != QLatin1String("N")) {
            chave = QStringLiteral("Código Produto");
            codigo = c6;
            return true;
        }
        m_produto.clear();
    }
    const QVariant atual = Valor(QStringLiteral("SELECT REFERENCIAATUAL FROM RELACIONAREFANT WHERE REFERENCIAANTIGA = :P"),
                                 {codigo.trimmed()});
    if (atual.isValid() && !atual.isNull()) {
        achado = porReferencia(atual.toString().trimmed());
        if (!achado.isEmpty()) {
            chave = QStringLiteral("Referência");
            return FMontaSqlProduto(achado);
        }
    }
    return false;
}

bool TVendaPdv::FBuscaCodBarraGrade(const QString& codigo, QString& produto, QString& grade)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select CodProd, CodGrade From ProdGrade Where CodBarra = :PCodBarra"));
    q.ParamByName(QStringLiteral("PCodBarra")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        produto.clear();
        grade.clear();
        return false;
    }
    produto = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
    return true;
}

bool TVendaPdv::FAceitaCodigo(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return false;
    if (Sim(m_par.Pdv(QStringLiteral("BLOQUEIAPRODUTOSAVULSOS"))) && !codigo.at(0).isDigit()) {
        MsgAviso(QStringLiteral("Não devem ser utilizados produtos avulsos nesta rotina."));
        return false;
    }
    if (Sim(m_par.Pdv(QStringLiteral("BLOQUEIAITENSSEMCUSTO")))) {
        const QVariant c = Valor(QStringLiteral("Select first 1 PrecoCusto From CompProd Where CodProd = :PCodProd And CodEmpresa = :PCodEmpresa"),
                                 {codigo.trimmed(), LoginContext().CodEmpresa});
        if (!c.isValid() || c.toDouble() == 0) {
            MsgAviso(QStringLiteral("Este produto não possui preço de custo."));
            return false;
        }
    }
    return true;
}

bool TVendaPdv::FProdutoRepetido()
{
    if (Linhas.size() < 2 || Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
        return false;
    const TLinhaPdv& l = Atual();
    const QString g = GradeCodigo(l[ColGrade]);
    for (int i = 0; i < Linhas.size(); ++i)
        if (i != Linha && Linhas[i][ColCodigo] == l[ColCodigo] && Linhas[i][ColGrade].left(4) == g)
            return true;
    return false;
}

bool TVendaPdv::FExistemProdutosRepetidos()
{
    if (ImportandoItens || Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
        return false;
    for (int a = 0; a < Linhas.size(); ++a) {
        const QString codigo = Linhas[a][ColCodigo].trimmed();
        if (codigo.isEmpty())
            continue;
        for (int b = 0; b < Linhas.size(); ++b)
            if (b != a && Linhas[b][ColCodigo].trimmed() == codigo &&
                Linhas[b][ColGrade].left(4) == Linhas[a][ColGrade].left(4)) {
                Linha = b;
                Coluna = ColCodigo;
                MsgAviso(QStringLiteral("Existem produtos com códigos repetidos.\rVerifique os produtos informados."));
                return true;
            }
    }
    return false;
}

namespace {
// Another station wrote the same key first.
bool FChaveRepetida(const QString& texto)
{
    return texto.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive) ||
           texto.contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive);
}
} // namespace

void FGravaEmTransacaoPropria(TConexao* conexao, const QString& sql, const QVariantList& p)
{
    if (!conexao->InTransaction()) {
        TTransacao t(conexao);
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        try {
            q.ExecSQL();
            t.Confirma();
        } catch (const EDatabaseError& e) {
            if (!FChaveRepetida(FTextoServidor(e)) && !FChaveRepetida(QString::fromUtf8(e.what())))
                throw;
        }
        return;
    }
    // The caller's transaction stays as it is: the row goes through a
    // connection of its own.
    const QString nome = QStringLiteral("PdvGravacaoPropria");
    QString erro;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao->Db(), nome);
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QString(sql).replace(QRegularExpression(QStringLiteral(":[A-Za-z0-9_]+")), QStringLiteral("?")));
            for (const QVariant& v : p)
                q.addBindValue(v);
            if (q.exec()) {
                db.commit();
            } else {
                db.rollback();
                if (!FChaveRepetida(q.lastError().text()))
                    erro = q.lastError().text();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    if (!erro.isEmpty())
        throw EDatabaseError(FMensagemErroBanco(erro));
}

void TVendaPdv::CriaCompProd(const QString& codigo, const QString& grade)
{
    EsqueceTecla();
    FGravaEmTransacaoPropria(
        m_conexao,
        QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA, PRECOCUSTO, PRECOMEDIO) "
                       "select cast(:E as varchar(2)), cast(:P as varchar(6)), cast(:G as varchar(4)), 0, 0, 0, 0 from "
                       "RDB$DATABASE where not exists (select 1 from COMPPROD where CODEMPRESA = :E2 and CODPROD = :P2 and "
                       "CODGRADE = :G2)"),
        {LoginContext().CodEmpresa, codigo, grade, LoginContext().CodEmpresa, codigo, grade});
}

bool TVendaPdv::PAbreCompProd(const QString& empresa, const QString& codigo, const QString& grade)
{
    const QString g = FCompletaEsquerda(grade.trimmed().right(4), 4, QLatin1Char('0'));
    const QString chave = empresa + QChar(0x1f) + codigo + QChar(0x1f) + g;
    m_compChave = empresa + codigo + g;
    if (m_escopoTecla > 0) {
        auto it = m_compProdTecla.constFind(chave);
        if (it != m_compProdTecla.cend()) {
            m_compProd = *it;
            return !m_compProd.isEmpty();
        }
    }
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * From CompProd Where (CodEmpresa = :PEmpresa) And (CodProd = :PCod) And (CodGrade = :PGrade)"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCod")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("PGrade")).SetAsString(g);
    q.Open();
    m_compProd.clear();
    if (!q.IsEmpty())
        for (const QString& n : q.FieldNames())
            m_compProd.insert(n.toUpper(), q.FieldByName(n).Value());
    if (m_escopoTecla > 0)
        m_compProdTecla.insert(chave, m_compProd);
    return !m_compProd.isEmpty();
}

double TVendaPdv::FQtdeJaBaixada(const QString& codigo, const QString& grade)
{
    if (!Sim(m_par.Tlm(QStringLiteral("BAIXAESTGRVPDV"))))
        return 0;
    return EstBaixado.value(codigo + QLatin1Char(';') + grade, 0);
}

double TVendaPdv::FQtdeReservadaOrcamento(const QString& orcamento, const QString& codigo, const QString& grade)
{
    if (orcamento.trimmed().isEmpty())
        return 0;
    return Valor(QStringLiteral("Select Coalesce(ReservasI.Quantidade,0) As Quantidade From ReservasI Inner Join ReservasC on "
                                "(ReservasC.CodEmpresa = ReservasI.CodEmpresa And ReservasC.CodReserva = ReservasI.CodReserva "
                                "And ReservasC.CodOrc = :CodOrc And ReservasC.CodEmpresa = :CodEmpresa) Where "
                                "ReservasI.CodProd = :CodProd And ReservasI.CodGrade = :CodGrade"),
                 {orcamento.trimmed(), LoginContext().CodEmpresa, codigo.trimmed(), grade.trimmed()})
        .toDouble();
}

double TVendaPdv::FQtdeReservadaOutros()
{
    if (!CodReservaImportada.isEmpty() || m_par.Fat(QStringLiteral("USARESERVA")) == QLatin1String("N"))
        return 0;
    return m_compProd.value(QStringLiteral("QUANTBLOQUEADA")).toDouble() -
           FQtdeReservadaOrcamento(CodOrcReservado, m_compProd.value(QStringLiteral("CODPROD")).toString(),
                                   m_compProd.value(QStringLiteral("CODGRADE")).toString());
}

TValidarEstoquePdv TVendaPdv::ValidarEstoque() const
{
    return TValidarEstoquePdv(m_par.Fat(QStringLiteral("VALIDARESTOQUEPDV")));
}

double TVendaPdv::FEstoqueDisponivel(const QString& codigo, const QString& grade)
{
    if (m_compChave != LoginContext().CodEmpresa + codigo + grade || m_compProd.isEmpty())
        PAbreCompProd(LoginContext().CodEmpresa, codigo, grade);
    TLinhaEstoque linha;
    linha.Estoque = m_compProd.value(QStringLiteral("ESTOQUE")).toDouble();
    linha.QuantBloqueada = m_compProd.value(QStringLiteral("QUANTBLOQUEADA")).toDouble();
    linha.EstoqueDisponivel = m_compProd.value(QStringLiteral("ESTOQUEDISPONIVEL")).toDouble();
    const bool transito = Sim(m_par.Tlm(QStringLiteral("ESTOQUEEMTRANSITO")));
    return FEstoqueDisponivelParaVenda(linha, transito, transito ? 0 : FQtdeJaBaixada(codigo, grade),
                                       transito ? 0 : FQtdeReservadaOutros());
}

void TVendaPdv::PExibeEstoqueProd()
{
    if (ProdutoCarregado() && FTemKit(P("CODPROD"))) {
        TextoEstoque = FmtQuant(FCalculaEstoqueKit(P("CODPROD")));
        return;
    }
    const QString cod = m_compProd.value(QStringLiteral("CODPROD")).toString().trimmed();
    const QString g = m_compProd.value(QStringLiteral("CODGRADE")).toString().trimmed();
    TextoEstoque = FmtQuant(FEstoqueDisponivel(cod, g));
    const double disp = m_compProd.value(QStringLiteral("ESTOQUEDISPONIVEL")).toDouble();
    if (disp != 0 && disp != m_compProd.value(QStringLiteral("ESTOQUE")).toDouble())
        TextoEstoque += QStringLiteral("(") + FmtQuant(disp) + QStringLiteral(" disp.)");
}

bool TVendaPdv::FValidaEstoqueGrupo(const QString& codigo)
{
    if (!Sim(m_par.Pdv(QStringLiteral("VALIDAESTPORGRUPO"))))
        return true;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT codgrupo, codsubgrupo FROM produto WHERE codprod = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return true;
    const QString grupo = q.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed();
    const QString sub = q.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed();
    const QString sql = QStringLiteral("SELECT * FROM gruposnaovalidaest WHERE codgrupo = :PCodGrupo ANd codsubgrupo = :PCodSubGrupo");
    return !ExisteLinha(sql, {grupo, QStringLiteral("ZZZ")}) && !ExisteLinha(sql, {grupo, sub});
}

bool TVendaPdv::FProntaEntrega()
{
    if (!Cab.BtSoGravaVisivel || !Cab.PedidoClienteVisivel || Cab.PedidoCliente.trimmed().isEmpty())
        return false;
    return Sim(Valor(QStringLiteral("select MUDAPRECOPDV from VENDEND where CODVENDEDOR = :P"), {Cab.CodVendedor.trimmed()})
                   .toString()
                   .trimmed());
}

double TVendaPdv::FPrecoProduto()
{
    const TLinhaPdv& l = Atual();
    for (int i = 0; i < Linha; ++i)
        if (Linhas[i][ColCodigo] == l[ColCodigo] && Linhas[i][ColGrade].left(4) == l[ColGrade].left(4))
            return LeNumero(Linhas[i][ColPreco]);
    double preco = PF("PRECO");
    const QString tv = Cab.CodTVenda.trimmed();
    if (!tv.isEmpty()) {
        const QVariant usar = Valor(QStringLiteral("select USARPRECO from TIPOVENDA where CODTVENDA = :P"),
                                    {FCompletaEsquerda(tv, 4, QLatin1Char('0'))});
        if (usar.isValid() && !usar.isNull()) {
            switch (usar.toInt()) {
            case 1: case 4: preco = PF("PRECO"); break;
            case 2: preco = PF("PRECO2"); break;
            case 3: preco = PF("PRECO3"); break;
            case 5: preco = PF("PRECO4"); break;
            default: preco = 0; break;
            }
        }
        if (Sim(m_par.Fat(QStringLiteral("INFTVENDA"))) && m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
            preco *= 1 + Valor(QStringLiteral("select ACRESCIMOPERC from TIPOVENDA where CODTVENDA = :P"),
                               {FCompletaEsquerda(tv, 4, QLatin1Char('0'))})
                                 .toDouble() / 100;
    }
    return preco;
}

double TVendaPdv::FEstoqueBaixado(const QString& codigo, const QString& grade)
{
    if (!m_par.TlmTem(QStringLiteral("BAIXAESTOQUENFAUTO")) || !Sim(m_par.Tlm(QStringLiteral("BAIXAESTOQUENFAUTO"))))
        return 0;
    if (!ExisteLinha(QStringLiteral("select 1 from CDOPERC where CODOPER = :P"), {Cab.CodOper.trimmed()}))
        return 0;
    GarantaProduto(codigo);
    const QString g = (PF("GRADE") <= 0 || PF("GRADE") == 2) ? QStringLiteral("0000") : grade;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select TPOPERACAO, DEVVENDA from CDOPERC where CODOPER = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(Cab.CodOper.trimmed());
    q.Open();
    TField* dev = q.DataSet()->FindField(QStringLiteral("DEVVENDA"));
    const bool saida = q.FieldByName(QStringLiteral("TPOPERACAO")).AsString().trimmed() == QLatin1String("A") ||
                       (dev && dev->AsString().trimmed() == QLatin1String("S"));
    const QString tipo = saida ? QStringLiteral("06") : QStringLiteral("51");
    return Valor(QStringLiteral("select Quantidade from MvGeral where CodEmpresa = :PCodEmpresa and Documento = :PCodPedido "
                                "and TipoMov = :PTipoMov and CodProd = :PCodProd and CodGrade = :PCodGrade"),
                 {LoginContext().CodEmpresa, FCompletaEsquerda(Cab.CodPedido.trimmed(), 8, QLatin1Char('0')).right(8), tipo,
                  codigo, g})
        .toDouble();
}

QString TVendaPdv::FDescricaoPrdNCad(const QString& empresa, const QString& tipo, const QString& pedido, const QString& produto)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * From PrdNCad Where CodEmpresa = :PCodEmpresa And TipoPedido = :PTipoPedido "
                                   "And CodPedido = :PCodPedido And CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(pedido);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(produto);
    try {
        q.Open();
    } catch (...) {
        return QString();
    }
    if (q.IsEmpty())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    return q.FieldByName(QStringLiteral("LINHA1")).AsString() + crlf + q.FieldByName(QStringLiteral("LINHA2")).AsString() +
           crlf + q.FieldByName(QStringLiteral("LINHA3")).AsString() + crlf +
           q.FieldByName(QStringLiteral("DESCLIVRE")).AsString();
}

bool TVendaPdv::FProdutoNoOrcamento(const QString& codigo)
{
    Q_UNUSED(codigo);
    // No quote is taken into a sale yet (quote import comes later).
    return false;
}

bool TVendaPdv::FDataPedidoExit2()
{
    if (!Cab.DataPedido.isValid()) {
        MsgAviso(QStringLiteral("Data inválida."));
        return false;
    }
    return true;
}

bool TVendaPdv::FTemKit(const QString& codigo)
{
    return ExisteLinha(QStringLiteral("select first 1 CODKIT from KITPADRAO where CODKIT = :P"), {codigo.trimmed()});
}

void TVendaPdv::PCarregaKit(const QString& codigo)
{
    const QString kit = codigo.trimmed();
    if (kit.isEmpty() || LinhaLoose(kit))
        return;
    // A kit keyed again keeps the components it has in this sale.
    QVector<TComponenteKitPdv> componentes = FComponentesKit(kit);
    if (componentes.isEmpty())
        return;
    if (Sim(m_par.Pdv(QStringLiteral("ALTERACOMPONENTESKIT"))) && AlteraComponentesKit)
        componentes = AlteraComponentesKit(kit, componentes);
    KitsVenda[kit] = componentes;
}

QVector<TComponenteKitPdv> TVendaPdv::FComponentesKit(const QString& codigo)
{
    if (KitsVenda.contains(codigo.trimmed()))
        return KitsVenda.value(codigo.trimmed());
    const int precoKit = m_par.Pdv(QStringLiteral("PRECOKIT")).toInt();
    const QString coluna = precoKit >= 2 && precoKit <= 4 ? QStringLiteral("P.PRECO%1").arg(precoKit) : QStringLiteral("P.PRECO");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select K.CODPROD, K.CODGRADE, K.QUANTIDADE, %1 as PRECO from KITPADRAO K join PRODUTO P "
                                   "on P.CODPROD = K.CODPROD where K.CODKIT = :P order by K.CODPROD, K.CODGRADE")
                        .arg(coluna));
    q.Params().Items(0).SetValue(codigo.trimmed());
    q.Open();
    QVector<TComponenteKitPdv> componentes;
    for (q.First(); !q.Eof(); q.Next()) {
        TComponenteKitPdv c;
        c.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        c.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        c.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        c.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
        componentes << c;
    }
    return componentes;
}

bool TVendaPdv::FProcCodProd(bool PreenchePreco, bool AvisaEstoque, bool RecarregaProduto)
{
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].size() <= 6 && !l[ColCodigo].trimmed().isEmpty())
        l[ColCodigo] = FCompletaEsquerda(l[ColCodigo].trimmed(), 6, QLatin1Char('0'));
    PIdentificaTipoPreco();
    if (l[ColCodigo].trimmed().isEmpty())
        return false;
    TCodigoDigitado d;
    d.Codigo = l[ColCodigo].trimmed();
    d.Digitado = d.Codigo;
    d.AvisaEstoque = AvisaEstoque;
    CodBarraBalanca = false;
    PesagemFalhou = false;
    if (!FLocalizaCodigoDigitado(d) && !FTrataCodigoNaoAchado(l, d))
        return false;
    if (!FAceitaProdutoAchado(l, RecarregaProduto))
        return false;
    d.TpOper =
        Valor(QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :P"), {Cab.CodOper.trimmed()}).toString().trimmed();
    if (!FMostraEstoqueLinha(l, d, true))
        return false;
    if (PreenchePreco || m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        PPreenchePreco();
    PPrecoDoProdutoRepetido(l);
    if (!FValidaProdutoDaLinha(l, d.TpOper))
        return false;
    if (FAbreEscolhaReferencia(d))
        return false;
    PPreencheLinhaProduto(l, d);
    if (d.GradeDoCodigo && !FCompletaGradeDoCodigo())
        return false;
    if (!FAceitaCodigo(Atual()[ColCodigo])) {
        Coluna = ColCodigo;
        Atual().Limpa(ColSel, ColRef);
        return false;
    }
    return true;
}

// The product of the code keyed: picked in the reference chooser, by the
// smart search, by the scale's bar code or by the search keys.
bool TVendaPdv::FLocalizaCodigoDigitado(TCodigoDigitado& d)
{
    bool achou = false;
    if (!m_codigoEscolhido.isEmpty()) {
        // Picked in the reference chooser: no second lookup.
        achou = FMontaSqlProduto(m_codigoEscolhido);
        d.Chave = QStringLiteral("Código Produto");
        m_codigoEscolhido.clear();
    } else if (Sim(m_par.Tlm(QStringLiteral("BUSCAINTELIGREF")))) {
        achou = FBuscaProdutoGbrs(d.Codigo, d.Chave);
    } else if (FBuscaProdutoBalanca(d.Codigo)) {
        achou = true;
        d.Chave = QStringLiteral("Referência");
    } else {
        QString c = d.Codigo;
        achou = FLocalizaProdutoPdv(c, *m_busca, m_par.ParaPesq(), m_par.Fat(QStringLiteral("PRECOPORFILIAL")), d.Chave,
                                    kTeclaEnterLocaliza);
        if (achou)
            for (m_busca->First(); !m_busca->Eof(); m_busca->Next())
                d.Encontrados << m_busca->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        if (achou)
            m_busca->First();
        if (achou)
            achou = FMontaSqlProduto(m_busca->FieldByName(QStringLiteral("CODPROD")).AsString());
    }
    return achou;
}

// A code no search found: with grades, a grade's bar code or the product
// followed by its grade; without them, the reason it is refused. False
// when the line is refused.
bool TVendaPdv::FTrataCodigoNaoAchado(TLinhaPdv& l, TCodigoDigitado& d)
{
    if (Sim(m_par.Fat(QStringLiteral("CONTROLEGRADE")))) {
        QString prod, grade;
        if (FBuscaCodBarraGrade(l[ColCodigo], prod, grade)) {
            FMontaSqlProduto(prod);
            l[ColGrade] = grade;
            d.GradeDoCodigo = true;
        } else if (!FMontaSqlProduto(l[ColCodigo].left(6).trimmed())) {
            MsgAviso(QStringLiteral("Produto não cadastrado."));
            l[ColCodigo].clear();
            return false;
        } else if (!l[ColCodigo].mid(6, 11).trimmed().isEmpty()) {
            l[ColGrade] = l[ColCodigo].mid(6, 11).left(4).trimmed();
            d.GradeDoCodigo = true;
        }
        return true;
    }
    const QString c6 = FCompletaEsquerda(d.Codigo, 6, QLatin1Char('0'));
    const bool existe = FMontaSqlProduto(c6);
    l[ColCodigo] = c6;
    if (existe && P("ATIVO") == QLatin1String("N"))
        MsgAviso(QStringLiteral("Produto desativado."));
    else if (existe && P("PRODBLOQUEADO") == QLatin1String("S"))
        MsgAviso(QStringLiteral("Produto bloqueado para venda."));
    else
        MsgAviso(QStringLiteral("Código não cadastrado."));
    l[ColCodigo].clear();
    return false;
}

// The product found may be sold here: not fuel, active and not blocked.
bool TVendaPdv::FAceitaProdutoAchado(TLinhaPdv& l, bool RecarregaProduto)
{
    if (RecarregaProduto && l[ColCodigo].left(6) != P("CODPROD"))
        FMontaSqlProduto(l[ColCodigo].left(6).trimmed());
    PCarregaKit(P("CODPROD"));
    const QString combustivel = LoginContext().GrupoCombustivel.trimmed();
    if (!combustivel.isEmpty() && P("CODGRUPO") == combustivel) {
        MsgAviso(QStringLiteral("Para esta operação só podem ser lançado produtos que não sejam do grupo de combustíveis."));
        l[ColCodigo].clear();
        return false;
    }
    l[ColCodigo] = P("CODPROD");
    if (PF("GRADE") < 1)
        l[ColGrade] = QString::fromUtf8(GradePadrao);
    if (P("ATIVO") == QLatin1String("N") &&
        !(l[ColCodigo].contains(QLatin1Char('P')) && l[ColCodigo].contains(QLatin1Char('S')))) {
        MsgAviso(QStringLiteral("Produto desativado."));
        l[ColCodigo].clear();
        return false;
    }
    if (P("PRODBLOQUEADO") == QLatin1String("S")) {
        MsgInformacao(QStringLiteral("Produto ") + P("CODPROD") + QStringLiteral(" bloqueado para venda."));
        l.Limpa(ColSel, ColRef);
        Coluna = ColCodigo;
        return false;
    }
    return true;
}

// Shows the line's stock and, when asked, checks it against the
// parameters. False when the stock refuses the line.
bool TVendaPdv::FMostraEstoqueLinha(TLinhaPdv& l, const TCodigoDigitado& d, bool checa)
{
    if (l[ColGrade].isEmpty())
        return true;
    const QString g = GradeEstoque(l[ColGrade]);
    if (!PAbreCompProd(LoginContext().CodEmpresa, P("CODPROD"), g)) {
        CriaCompProd(P("CODPROD"), g);
        PAbreCompProd(LoginContext().CodEmpresa, P("CODPROD"), g);
        TextoEstoque = FmtQuant(0);
    } else {
        PExibeEstoqueProd();
    }
    EstoqueVisivel = true;
    if (!checa)
        return true;
    const TValidarEstoquePdv v = ValidarEstoque();
    if (!v.ChecaAoDigitar() || !P("CODPRODBAIXA").isEmpty() || LinhaLoose(l[ColCodigo]) ||
        (P("TIPOPROD") == QLatin1String("S") && P("CONTROLESERIE") != QLatin1String("S")) || d.TpOper == QLatin1String("A"))
        return true;
    const double estoque = FEstoqueDisponivel(P("CODPROD"), g);
    if (estoque > 0)
        return true;
    if (v.SoAvisa()) {
        if (d.AvisaEstoque && FValidaEstoqueGrupo(P("CODPROD")))
            MsgAviso(QStringLiteral("Não há estoque para o Produto ") + l[ColCodigo] + QStringLiteral("."));
        return true;
    }
    if (SemAcento(d.Chave) == QLatin1String("CODIGO PRODUTO") && !FProntaEntrega() && FValidaEstoqueGrupo(P("CODPROD"))) {
        EstoqueRecusado = true;
        MsgAviso(QStringLiteral("Estoque insuficiente."));
        Coluna = ColCodigo;
        l.Limpa(ColSel, ColPreco);
        return false;
    }
    return true;
}

// With repeated products accepted, the line takes the price already given
// to the same product (and grade) in the sale.
void TVendaPdv::PPrecoDoProdutoRepetido(TLinhaPdv& l)
{
    if (!Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
        return;
    const bool porGrade = m_par.Fat(QStringLiteral("CONTROLEGRADE")) != QLatin1String("N");
    for (const TLinhaPdv& o : Linhas)
        if (!o[ColCodigo].trimmed().isEmpty() && o[ColCodigo] == l[ColCodigo] && (!porGrade || o[ColGrade] == l[ColGrade])) {
            if (LeNumero(o[ColPreco]) > 0)
                l[ColPreco] = FmtPreco(LeNumero(o[ColPreco]));
            break;
        }
}

// The product is not repeated in the sale and fits the operation kind.
bool TVendaPdv::FValidaProdutoDaLinha(TLinhaPdv& l, const QString& tpOper)
{
    if (FProdutoRepetido()) {
        MsgAviso(QStringLiteral("Produto já registrado para esta grade neste PDV."));
        Coluna = ColCodigo;
        PromocaoVisivel = false;
        l.Limpa(ColSel, ColRef);
        return false;
    }
    if (P("TIPOPROD") == QLatin1String("S") && tpOper != QLatin1String("1") && tpOper != QLatin1String("A") &&
        tpOper != QLatin1String("4")) {
        MsgAviso(QStringLiteral("Tipo de operação inválida para um produto de serviço."));
        l[ColCodigo].clear();
        Coluna = ColCodigo;
        return false;
    }
    return true;
}

// Several products share the reference: the user picks one. True when the
// chooser was opened (the line waits for the choice).
bool TVendaPdv::FAbreEscolhaReferencia(const TCodigoDigitado& d)
{
    if (SemAcento(d.Chave) == QLatin1String("REFERENCIA") && d.Encontrados.size() > 1 &&
        Sim(m_par.Pesq(QStringLiteral("GRIDREFREP"))) && SemAcento(m_par.Pesq(QStringLiteral("CHAVE1")).trimmed()) == QLatin1String("REFERENCIA") &&
        MostraReferencias) {
        const QVector<QStringList> linhas = FLinhasReferencia(d.Encontrados);
        if (!linhas.isEmpty()) {
            MostraReferencias(linhas);
            return true;
        }
    }
    return false;
}

// The line takes the product: price, description, reference, unit,
// quantity, the scale's weight, the stock shown, and the next column.
void TVendaPdv::PPreencheLinhaProduto(TLinhaPdv& l, const TCodigoDigitado& d)
{
    PPreenchePreco();
    const double p = LeNumero(l[ColPreco]);
    if (!(LinhaLoose(l[ColCodigo]) && !l[ColDescricao].trimmed().isEmpty()))
        l[ColDescricao] = P("DESCRICAO");
    l[ColRef] = P("REFERENCIA");
    PrecoLinha = p;
    if (!l[ColPreco].isEmpty() && LeNumero(l[ColPreco]) == 0)
        l[ColPreco] = FmtPreco(0);
    l[ColUnd] = P("UNIDADESAIDA");
    if (l[ColQtde] == FmtQuant(0) || l[ColQtde].trimmed().isEmpty())
        l[ColQtde] = FmtQuant(1);
    QtdeLinha = 1;
    PPesaProduto();
    if (CodBarraBalanca)
        PAplicaEtiquetaBalanca(d.Digitado);
    FMostraEstoqueLinha(l, d, false);
    if (!PromocaoVisivel && TipoPrecoAtual >= 1 && TipoPrecoAtual <= 4)
        LabelPreco = QStringLiteral("* Preço %1 *").arg(TipoPrecoAtual);
    if (PF("GRADE") > 0) {
        Coluna = ColGrade;
    } else {
        l[ColGrade] = QString::fromUtf8(GradePadrao);
        Coluna = ColQtde;
    }
}

// The grade came with the code: it and the quantity are completed at
// once. False when the line was left meanwhile.
bool TVendaPdv::FCompletaGradeDoCodigo()
{
    const int r = Linha;
    Atual()[ColCodigo] = P("CODPROD");
    Coluna = ColGrade;
    EnterGrade();
    if (Linha != r)
        return false;
    Coluna = ColQtde;
    CompletandoAutomatico = true;
    EnterQtde();
    CompletandoAutomatico = false;
    return Linha == r;
}

// ---- Reference chooser -----------------------------------------------------

QVector<QStringList> TVendaPdv::FLinhasReferencia(const QStringList& codigos)
{
    QVector<QStringList> linhas;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select P.REFERENCIA, F.CAMPOLIVRE1 as LIVREFORN, P.DESCRICAO, P.UNIDADESAIDA, P.PRECO, P.CAMPOLIVRE1, "
        "M.DESCRICAO as FABRICANTE, P.REFFABRICANTE, P.CODPROD, P.CODLOCAL, P.ATIVO, P.PRODBLOQUEADO, (select C.ESTOQUE "
        "from COMPPROD C where C.CODEMPRESA = :PCodEmpresa and C.CODPROD = P.CODPROD and C.CODGRADE = '0000') as ESTOQUE "
        "from PRODUTO P left join FORNECE F on F.CODFORNEC = P.PRINCIPALFORNEC left join CADFABR M on M.CODFABRIC = "
        "P.CODFABRIC where P.CODPROD = :PCodProd"));
    for (const QString& cod : codigos) {
        q.Close();
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(cod);
        q.Open();
        auto t = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
        if (q.IsEmpty() || t("ATIVO") == QLatin1String("N") || t("PRODBLOQUEADO") == QLatin1String("S"))
            continue;
        const QVariant estoque = q.FieldByName(QStringLiteral("ESTOQUE")).Value();
        const QString textoEstoque =
            estoque.isValid() && !estoque.isNull()
                ? QString::number(estoque.toDouble() + FEstoqueBaixado(cod, QStringLiteral("0000")), 'g', 15)
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                : QStringLiteral("0");
        linhas << QStringList{t("REFERENCIA"),
                              t("LIVREFORN"),
                              t("DESCRICAO"),
                              t("UNIDADESAIDA"),
                              FFormataValorMascara(QStringLiteral("###,##0.00"), q.FieldByName(QStringLiteral("PRECO")).AsFloat())
                                  .trimmed(),
                              t("CAMPOLIVRE1"),
                              t("FABRICANTE"),
                              t("REFFABRICANTE"),
                              cod,
                              textoEstoque,
                              t("CODLOCAL")};
    }
    return linhas;
}

bool TVendaPdv::FEscolheReferencia(const QString& codProd)
{
    Atual()[ColCodigo] = codProd;
    m_codigoEscolhido = codProd;
    FMontaSqlProduto(codProd);
    if (!FProcCodProd(true, false, true))
        return false;
    Coluna = ColQtde;
    return true;
}

// ---- Quote lines -----------------------------------------------------------

bool TVendaPdv::FReprocessaItemOrcamento(const QString& codProd, const QString& codGrade, double quantidade,
                                         const QString& tipoPreco, double precoUnit, double descontoVlr, double taxaAumento)
{
    while (Linhas.size() > 1 && Linhas.last()[ColCodigo].trimmed().isEmpty() &&
           Linhas[Linhas.size() - 2][ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    if (!Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.append(TLinhaPdv());
    const int r = Linhas.size() - 1;
    auto recusada = [this, r] { return Linhas.size() <= r || Linhas[r][ColCodigo].trimmed().isEmpty(); };
    Linha = r;
    Coluna = ColCodigo;
    Atual()[ColCodigo] = codProd;
    TeclaEnter();
    if (recusada())
        return false;
    Linha = r;
    if (Coluna == ColGrade) {
        Atual()[ColGrade] = codGrade;
        TeclaEnter();
        if (recusada())
            return false;
        Linha = r;
    }
    Atual()[ColQtde] = FmtQuant(quantidade);
    Atual().TipoPreco = tipoPreco;
    if (!Sim(m_par.Pdv(QStringLiteral("IMPORTAORCPRECOATUAL"))))
        Atual()[ColPreco] = FmtPreco((precoUnit - descontoVlr) * (1 + taxaAumento / 100));
    else
        PPreenchePreco();
    Coluna = ColQtde;
    TeclaEnter();
    if (recusada())
        return false;
    if (Linha == r && Coluna == ColPreco && FPrecoEditavel(codProd))
        TeclaEnter();
    return !recusada();
}

bool TVendaPdv::FCarregaItemReserva(const QString& codProd, const QString& codGrade, double quantidade, double preco)
{
    CarregandoReserva = true;
    EstoqueRecusado = false;
    struct TFim {
        TVendaPdv* v;
        ~TFim() { v->CarregandoReserva = false; }
    } fim{this};
    while (Linhas.size() > 1 && Linhas.last()[ColCodigo].trimmed().isEmpty() &&
           Linhas[Linhas.size() - 2][ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    if (!Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.append(TLinhaPdv());
    const int r = Linhas.size() - 1;
    auto recusada = [this, r] { return EstoqueRecusado || Linhas.size() <= r || Linhas[r][ColCodigo].trimmed().isEmpty(); };
    Linha = r;
    Coluna = ColCodigo;
    Atual()[ColCodigo] = codProd;
    TeclaEnter();
    if (recusada())
        return false;
    Linha = r;
    if (Coluna == ColGrade) {
        Atual()[ColGrade] = codGrade;
        TeclaEnter();
        if (recusada())
            return false;
        Linha = r;
    }
    Atual()[ColQtde] = FmtQuant(quantidade);
    // The reserved price stays in the cell; it is confirmed (and checked)
    // only when this user may change prices.
    if (preco > 0)
        Atual()[ColPreco] = FmtPreco(preco);
    Coluna = ColQtde;
    TeclaEnter();
    // Refused in Qtde: the cursor stays there.
    if (recusada() || (Linha == r && Coluna == ColQtde))
        return false;
    if (Linha == r && Coluna == ColPreco && FPrecoEditavel(codProd))
        TeclaEnter();
    return !recusada();
}

// ---- Weighed products ------------------------------------------------------

bool TVendaPdv::FBuscaProdutoBalanca(const QString& codigo)
{
    TLayoutEtiquetaBalanca layout;
    layout.Prefixo = m_par.MPdv(QStringLiteral("IDENBALANCACODBARRA")).trimmed();
    layout.DigsRef = m_par.MPdv(QStringLiteral("DIGSREFCODBARRA")).toInt();
    if (!FEhEtiquetaBalanca(codigo, layout))
        return false;
    const QVariant cod = Valor(QStringLiteral("select first 1 CODPROD from PRODUTO where REFERENCIA like :PReferencia order "
                                              "by CODPROD"),
                               {FReferenciaEtiquetaBalanca(codigo, layout)});
    if (!cod.isValid() || cod.isNull() || !FMontaSqlProduto(cod.toString().trimmed()))
        return false;
    CodBarraBalanca = true;
    return true;
}

void TVendaPdv::PAplicaEtiquetaBalanca(const QString& codigo)
{
    TLinhaPdv& l = Atual();
    TLayoutEtiquetaBalanca layout;
    layout.Prefixo = m_par.MPdv(QStringLiteral("IDENBALANCACODBARRA")).trimmed();
    layout.DigsRef = m_par.MPdv(QStringLiteral("DIGSREFCODBARRA")).toInt();
    layout.DigsValor = m_par.MPdv(QStringLiteral("DIGSVALORCODBARRA")).toInt();
    layout.Decimais = m_par.MPdv(QStringLiteral("DECIMAISCODBARRA")).toInt();
    layout.Tipo = m_par.MPdv(QStringLiteral("TIPOCODBARRA")).trimmed();
    const double preco = LeNumero(l[ColPreco]);
    const TLinhaEtiquetaBalanca r = FCalculaEtiquetaBalanca(codigo, layout, preco, P("UNIDADESAIDA"));
    if (!r.Lida) {
        // Never a silent 1: the user keys the quantity.
        PesagemFalhou = true;
        MsgAviso(QStringLiteral("Não foi possível ler o peso ou o valor da etiqueta da balança.\rInforme a quantidade."));
    }
    if (layout.Tipo != QLatin1String("P") && r.Lida)
        PrecoLinha = r.Valor;
    QtdeLinha = r.Lida ? r.Quantidade : 1;
    l[ColQtde] = FmtQuant(QtdeLinha);
    l[ColPreco] = FmtPreco(preco);
}

void TVendaPdv::PPesaProduto()
{
    if (m_par.Fat(QStringLiteral("MODELOBALANCAPDV")).trimmed() != QLatin1String("1") || CodBarraBalanca)
        return;
    // The unit must be exactly "KG" ("kg" or "KG " are not weighed).
    if (m_produto.value(QStringLiteral("UNIDADESAIDA")).toString() != QLatin1String("KG"))
        return;
    double peso = 0;
    QString motivo;
    const bool pesou = Perguntas ? Perguntas->FLePesoBalanca(m_par.Tlm(QStringLiteral("TIPOBALANCA")).toInt(),
                                                             m_par.Tlm(QStringLiteral("PORTABALANCA")).toInt(), peso, motivo)
                                 : false;
    if (!pesou) {
        // The line waits in Qtde for the weight typed by hand.
        PesagemFalhou = true;
        MsgAviso(QStringLiteral("Balança não se encontra configurada corretamente.\r") + motivo);
        return;
    }
    QtdeLinha = LeNumero(FmtQuant(peso));
    Atual()[ColQtde] = FmtQuant(QtdeLinha);
}

// ---- Prices ----------------------------------------------------------------

bool TVendaPdv::PromocaoValida() const
{
    const QDate hoje = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    const QDate ini = m_produto.value(QStringLiteral("DATAINIPROMO")).toDate();
    const QDate fim = m_produto.value(QStringLiteral("DATAFIMPROMO")).toDate();
    return ini.isValid() && fim.isValid() && ini <= hoje && hoje <= fim;
}

void TVendaPdv::PIdentificaTipoPreco()
{
    static const int tipos[] = {1, 2, 3, 4, 10};
    auto rotulo = [this](int t) {
        LabelPreco = t == 10 ? QStringLiteral("* Preço Custo *") : QStringLiteral("* Preço %1 *").arg(t);
    };
    if (Cab.PrecoPadraoVisivel) {
        if (Cab.PrecoPadraoIndice >= 0 && Cab.PrecoPadraoIndice <= 4) {
            TipoPrecoAtual = tipos[Cab.PrecoPadraoIndice];
            rotulo(TipoPrecoAtual);
        }
        return;
    }
    TipoPrecoAtual = 1;
    rotulo(1);
    const QString tv = Cab.CodTVenda.trimmed();
    if (tv.isEmpty())
        return;
    const QVariant usar = Valor(QStringLiteral("select USARPRECO from TIPOVENDA where CODTVENDA = :P"),
                                {FCompletaEsquerda(tv, 4, QLatin1Char('0'))});
    if (!usar.isValid() || usar.isNull())
        return;
    switch (usar.toInt()) {
    case 2: TipoPrecoAtual = 2; break;
    case 3: TipoPrecoAtual = 3; break;
    case 5: TipoPrecoAtual = 4; break;
    case 6: TipoPrecoAtual = 10; break;
    default: TipoPrecoAtual = 1; break;
    }
    rotulo(TipoPrecoAtual);
}

double TVendaPdv::FPrecoBase()
{
    const TLinhaPdv& l = Atual();
    const QString g = l[ColGrade].left(4);
    const double pg = Valor(QStringLiteral("select PRECOGRADE from PRODGRADE where CODPROD = :P and CODGRADE = :G"),
                            {l[ColCodigo].trimmed(), g})
                          .toDouble();
    if (pg != 0)
        return pg;
    double preco = 0;
    switch (TipoPrecoAtual) {
    case 1: preco = PF("PRECO"); break;
    case 2: preco = PF("PRECO2"); break;
    case 3: preco = PF("PRECO3"); break;
    case 4: preco = PF("PRECO4"); break;
    case 10:
        PAbreCompProd(LoginContext().CodEmpresa, P("CODPROD"), QStringLiteral("0000"));
        preco = m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble();
        break;
    default: preco = 0; break;
    }
    const QString tv = Cab.CodTVenda.trimmed();
    if (!tv.isEmpty() && Sim(m_par.Fat(QStringLiteral("INFTVENDA"))) &&
        m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        preco *= 1 + Valor(QStringLiteral("select ACRESCIMOPERC from TIPOVENDA where CODTVENDA = :P"),
                           {FCompletaEsquerda(tv, 4, QLatin1Char('0'))})
                             .toDouble() / 100;
    for (int i = 0; i < Linha; ++i)
        if (Linhas[i][ColCodigo] == l[ColCodigo] && Linhas[i][ColGrade].left(4) == g) {
            const double anterior = LeNumero(Linhas[i][ColPreco]);
            if (anterior == preco || FTaxaAumentoPreco() <= 0)
                preco = anterior;
            break;
        }
    return preco;
}

double TVendaPdv::FPrecoEspecialLinha(const QString& grade)
{
    const QDate data = Cab.DataPedido.isValid() ? Cab.DataPedido : QDate::currentDate();
    const QString produto = Atual()[ColCodigo].trimmed(), cliente = Cab.CodCliente.trimmed(), classe = FCodClasCli(),
                  tipoVenda = Cab.CodTVenda.trimmed(), g = grade.isEmpty() ? QStringLiteral("0000") : grade;
    QString chave;
    if (m_escopoTecla > 0) {
        chave = ChaveLeitura(QString(), {produto, cliente, classe, tipoVenda, g, data});
        auto it = m_precoEspecialTecla.constFind(chave);
        if (it != m_precoEspecialTecla.cend())
            return *it;
    }
    double preco = 0;
    if (g.size() < 4) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select * from PrecosEspeciais where CodProd = :PCodProd and CodCliente_Status = "
                                       ":PCodClienteStatus and :PData between DataInicial and DataFinal and CodGRade =:PCodGrade"));
        preco = FPrecoEspecial(q, produto, cliente, classe, tipoVenda, g, data);
    } else {
        // The four keys in one read; the customer's price first, then the
        // customer class's, the sale type's and everybody's.
        const QStringList chaves = {cliente, QStringLiteral("CLCLI") + classe, QStringLiteral("TVEN") + tipoVenda,
                                    QStringLiteral("ZZZZZZZZ")};
        // Compared as the database does, without trailing blanks.
        const auto semBrancos = [](QString t) {
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            return t;
        };
        TQueryBdeDbExpress t(m_conexao);
        t.SQL().SetText(QStringLiteral("select CODCLIENTE_STATUS, PRECO from PRECOSESPECIAIS where CODPROD = :P and "
                                       "CODCLIENTE_STATUS in (:C1, :C2, :C3, :C4) and :D between DATAINICIAL and DATAFINAL "
                                       "and CODGRADE = :G"));
        t.Params().Items(0).SetValue(produto);
        for (int i = 0; i < 4; ++i)
            t.Params().Items(1 + i).SetValue(chaves[i]);
        t.Params().Items(5).SetValue(data);
        t.Params().Items(6).SetValue(g);
        t.Open();
        int melhor = int(chaves.size());
        for (t.First(); !t.Eof(); t.Next()) {
            const QString lido = semBrancos(t.FieldByName(QStringLiteral("CODCLIENTE_STATUS")).AsString());
            int ordem = 0;
            while (ordem < melhor && semBrancos(chaves[ordem]) != lido)
                ++ordem;
            if (ordem < melhor) {
                melhor = ordem;
                preco = t.FieldByName(QStringLiteral("PRECO")).AsFloat();
            }
        }
    }
    if (m_escopoTecla > 0)
        m_precoEspecialTecla.insert(chave, preco);
    return preco;
}

void TVendaPdv::PPreenchePreco()
{
    TLinhaPdv& l = Atual();
    const double s = FTaxaAumentoPreco();
    const QString g = l[ColGrade].left(4);
    const double pg = Valor(QStringLiteral("select PRECOGRADE from PRODGRADE where CODPROD = :P and CODGRADE = :G"),
                            {l[ColCodigo].trimmed(), g})
                          .toDouble();
    double p = FPrecoBase();
    l[ColPreco] = FmtPreco(p);
    if (pg != 0) {
        l[ColPreco] = FmtPreco(pg);
    } else if (m_produto.contains(QStringLiteral("PRECOPROMO")) && PromocaoValida()) {
        const double pp = PF("PRECOPROMO");
        if (pp > 0) {
            l[ColPreco] = FmtPreco(pp + pp * s / 100);
            PromocaoVisivel = true;
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
        } else {
            MsgAviso(QStringLiteral("O Preço Promocional do produto ") + P("CODPROD") +
                     QStringLiteral("é menor que ZERO. Este Produto será\rvendido com o Preço de Venda atual: ") + FmtPreco(p) +
                     QStringLiteral("."));
            l[ColPreco] = FmtPreco(p + p * s / 100);
            PromocaoVisivel = false;
        }
    } else {
        double liberado = 0;
        if (!Cab.PedidoCliente.trimmed().isEmpty() &&
            FMontaSqlLibPrecDesc(Cab.PedidoCliente.trimmed(), QStringLiteral("98"), l[ColCodigo].trimmed(), &liberado)) {
            const QString a = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
            if (a == QLatin1String("N") || a == QLatin1String("S"))
                l[ColPreco] = FmtPreco(liberado);
        } else if (Cab.PedidoCliente.trimmed().isEmpty()) {
            l[ColPreco] = FmtPreco(p + p * s / 100);
        }
        PromocaoVisivel = false;
    }
    const double esp = FPrecoEspecialLinha(g);
    if (std::round(esp * 10000) != 0) {
        l[ColPreco] = FmtPreco(esp + esp * s / 100);
        LabelPreco = QStringLiteral("* Preço Promocional *");
        TipoPrecoAtual = 5;
    }
    l.TipoPreco = QString::number(TipoPrecoAtual);
}

bool TVendaPdv::FIncluiEncargoItem() const
{
    return Sim(m_par.Fat(QStringLiteral("INFPRAZ"))) &&
           (m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N") ||
            Sim(m_par.Tlm(QStringLiteral("USAACRESCIMOPRECOEDITAVEL"))));
}

TPedidoGravadoPdv TVendaPdv::FLePedido(const QString& empresa, const QString& pedido)
{
    return FLePedidoGravadoPdv(m_conexao, empresa, pedido);
}

void TVendaPdv::PCarregaPedido(const TPedidoGravadoPdv& cab, const QString& empresa, const QString& pedido)
{
    DescontoPerc = cab.DescontoPerc - FDescontoTipoVenda();
    DescontoVlr = cab.DescontoVlr;
    Frete = cab.Frete;
    CodLocal = cab.CodLocal;
    QtdFrete = cab.QtdFrete;
    Linhas.clear();
    // Each item's kit as it was sold (none for an item sold without
    // components): saved again, it is not today's kit of the register.
    KitsVenda.clear();
    const auto itens = FAbreItensVendaPdv(m_conexao, empresa, pedido);
    TQueryBdeDbExpress& i = *itens;
    for (i.First(); !i.Eof(); i.Next()) {
        TLinhaPdv l;
        const QString cod = i.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l[pdv::ColCodigo] = cod;
        if (!LinhaLoose(cod))
            KitsVenda[cod] = FComponentesKitPedidoPdv(m_conexao, empresa, pedido, cod,
                                                      i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        FMontaSqlProduto(cod);
        const QString propria = FDescricaoPrdNCad(empresa, QStringLiteral("55"), pedido, cod);
        if (!propria.trimmed().isEmpty()) {
            QStringList partes = propria.split(QStringLiteral("\r\n"));
            l[pdv::ColDescricao] = (partes.value(0) + partes.value(1) + partes.value(2)).trimmed();
            l.DescricaoPropria = QStringLiteral("S");
        } else {
            l[pdv::ColDescricao] = P("DESCRICAO");
        }
        l[pdv::ColUnd] = i.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
        const QString g = i.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        l[pdv::ColGrade] = PF("GRADE") > 0 ? g + QStringLiteral(" | ") + FDescricaoGrade(cod, g) : QString::fromUtf8(pdv::GradePadrao);
        const double qt = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double pr = i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        l[pdv::ColQtde] = FmtQuant(qt);
        l[pdv::ColPreco] = FmtPreco(pr);
        l[pdv::ColTotal] = FmtPreco(qt * pr);
        l[pdv::ColRef] = P("REFERENCIA");
        l.TipoPreco = i.FieldByName(QStringLiteral("TIPOPRECO")).AsString().trimmed();
        Linhas << l;
    }
    if (Linhas.isEmpty())
        Linhas.resize(1);
    Linha = 0;
    Coluna = pdv::ColCodigo;
    PCalculaTotalGeral();
}

void TVendaPdv::PreencheGravacao(TVendaPdvGravacao& g)
{
    g.CodOper = Cab.CodOper.trimmed();
    g.DescontoPerc = FDescontoPercGravacao();
    g.DescontoVlr = DescontoVlr;
    g.Frete = Frete;
    g.QtdFrete = QtdFrete;
    g.CodLocal = CodLocal;
    g.Alteracao = Opcao == TOpcao::Alteracao;
    g.ProntaEntrega = FProntaEntrega();
    g.VendaDeOrcamento = VendaDeOrcamento;
    g.Itens = FItensGravacao();
}

double TVendaPdv::FDescontoPercGravacao()
{
    return VendaDeOrcamento && DescPromocaoOrc > 0 ? 0 : FDescontoTipoVenda() + DescontoPerc;
}

QVector<TItemVendaPdv> TVendaPdv::FItensGravacao()
{
    QVector<TItemVendaPdv> itens;
    for (const TLinhaPdv& l : Linhas) {
        if (l[pdv::ColCodigo].trimmed().isEmpty() || !l[pdv::ColSel].trimmed().isEmpty())
            continue;
        TItemVendaPdv i;
        i.CodProd = l[pdv::ColCodigo].trimmed();
        const QString gr = l[pdv::ColGrade].left(4).trimmed();
        i.CodGrade = gr.isEmpty() ? QStringLiteral("0000") : gr;
        i.Unidade = l[pdv::ColUnd].trimmed();
        i.TipoPreco = l.TipoPreco;
        i.Descricao = l[pdv::ColDescricao];
        const bool propria = i.CodProd.startsWith(QLatin1Char('P')) || i.CodProd.startsWith(QLatin1Char('S'));
        i.DescricaoPropria = l.DescricaoPropria == QLatin1String("S") || propria;
        i.Quantidade = LeNumero(l[pdv::ColQtde]);
        i.PrecoUnit = LeNumero(l[pdv::ColPreco]);
        if (!propria)
            i.Componentes = FComponentesKit(i.CodProd);
        itens << i;
    }
    return itens;
}

QString TVendaPdv::FRecusaMultiplos()
{
    if (!Sim(m_par.Pdv(QStringLiteral("VALIDARMULTIPLOS"))))
        return {};
    for (int r = 0; r < Linhas.size(); ++r) {
        const QString cod = Linhas[r][pdv::ColCodigo].trimmed();
        if (!cod.isEmpty() && !FQuantidadeMultipla(cod, Linhas[r][pdv::ColQtde])) {
            Linha = r;
            Coluna = pdv::ColQtde;
            return QStringLiteral("Quantidade não é múltiplo do produto ") + cod + QStringLiteral(".");
        }
    }
    return {};
}

TRentabilidadeVendaPdv TVendaPdv::FRentabilidadeGravada(const QString& empresa, const QString& pedido,
                                                        const TCustosRentabilidadePdv& custos, double troca)
{
    TRentabilidadeVendaPdv r;
    TPedidoRentabilidade cab;
    QVector<TItemRentabilidade> itens;
    if (!TdmRentabilidade::FCarregaPedido(m_conexao, empresa, pedido, cab, itens))
        return r;
    TdmRentabilidade dm(m_conexao);
    for (int i = 0; i < itens.size(); ++i) {
        TRentabilidadeLinha l;
        dm.PCalculaRentabilidade(QStringLiteral("Produto"), custos.CustoOperacional, custos.CustosVenda,
                                 custos.CustosFinanceiros, cab, itens[i], l, r.Totais, troca);
        if (i < Linhas.size() && !Linhas[i][pdv::ColCodigo].trimmed().isEmpty())
            l.Descricao = Linhas[i][pdv::ColDescricao];
        r.Linhas << l;
    }
    if (cab.Frete != 0) {
        TRentabilidadeLinha l;
        dm.PCalculaRentabilidade(QStringLiteral("Frete"), custos.CustoOperacional, custos.CustosVenda, custos.CustosFinanceiros,
                                 cab, TItemRentabilidade(), l, r.Totais, troca);
        l.Frete = true;
        r.Linhas << l;
    }
    return r;
}

TRentabilidadeVendaPdv TVendaPdv::FRentabilidadeFechamento(const TCustosRentabilidadePdv& custos,
                                                           const TFechamentoRentabilidadePdv& f)
{
    TRentabilidadeVendaPdv r;
    TdmRentabilidade dm(m_conexao);
    const double frete = NaoInsereFrete ? 0 : Frete;
    for (const TLinhaPdv& linha : Linhas) {
        if (linha[pdv::ColCodigo].trimmed().isEmpty())
            continue;
        TRentabilidadeLinha l;
        dm.PCalculaRentabilidadeItem(QStringLiteral("Produto"), f.Vendedor, custos.CustoOperacional, custos.CustosVenda,
                                     custos.CustosFinanceiros, f.Tabelas, f.Comissao, l, r.Totais, f.Base,
                                     linha[pdv::ColCodigo].trimmed(), f.Prazo, LeNumero(linha[pdv::ColQtde]),
                                     LeNumero(linha[pdv::ColPreco]), f.Desconto, f.TotalVenda, frete);
        l.Descricao = linha[pdv::ColDescricao];
        r.Linhas << l;
    }
    if (frete > 0) {
        TRentabilidadeLinha l;
        const QDate pedido = f.DataPedido.isValid() ? f.DataPedido : f.Base;
        dm.PCalculaRentabilidadeItem(QStringLiteral("Frete"), f.Vendedor, custos.CustoOperacional, custos.CustosVenda,
                                     custos.CustosFinanceiros, f.Tabelas, f.Comissao, l, r.Totais, pedido, QString(), f.Prazo, 1,
                                     frete, f.Desconto, f.TotalVenda, frete);
        l.Frete = true;
        r.Linhas << l;
    }
    return r;
}

TVendaPdv::TPedidoChecado TVendaPdv::FChecaPedido(const QString& texto, const QString& empresa) const
{
    using A = TAcaoPedido;
    TPedidoChecado r;
    const auto acao = [&r](A a, const QString& mensagem = QString(), bool informacao = false) {
        r.Acao = a;
        r.Mensagem = mensagem;
        r.Informacao = informacao;
        return r;
    };
    if (texto.trimmed().isEmpty())
        return acao(A::Branco, QStringLiteral("Número do PDV não pode ficar em branco."));
    r.Codigo = ZeroEsquerda(texto.trimmed(), 10);
    r.Pedido = r.Codigo.right(8);
    const auto cabecalho = FAbreCabecalhoVendaPdv(m_conexao, empresa, r.Pedido);
    TQueryBdeDbExpress& q = *cabecalho;
    const TOpcao o = Opcao;
    if (q.IsEmpty())
        return o == TOpcao::Inclusao ? acao(A::Novo) : acao(A::NaoCadastrado, QStringLiteral("Número do PDV não cadastrado."));
    if (o == TOpcao::Inclusao)
        return acao(A::JaCadastrado, QStringLiteral("Número de Pdv já cadastrado."));
    const QString faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString().trimmed();
    const QString cupom = q.FieldByName(QStringLiteral("NUMCUPOM")).AsString().trimmed();
    r.Faturado = faturado == QLatin1String("S");
    if (!q.FieldByName(QStringLiteral("CODPEDIDOVENDA")).AsString().trimmed().isEmpty())
        return acao(A::Recusado,
                    QStringLiteral("Atenção este pedido que você digitou é apenas de controle\rinterno do Sistema para a troca "
                                   "de mercadorias."),
                    true);
    if (faturado == QLatin1String("X"))
        return acao(A::Recusado, QStringLiteral("PDV cancelado."));
    if ((o == TOpcao::Alteracao || o == TOpcao::Exclusao) && r.Faturado)
        return acao(A::Recusado, QStringLiteral("Pedido já faturado. Não é permitido alteração ou cancelamento do mesmo."));
    if (o == TOpcao::Alteracao && !cupom.isEmpty())
        return acao(A::ImportadoEcf, QStringLiteral("Pedido não pode ser alterado, pois o mesmo foi importado para o ECF "
                                                    "gerando o cupom ") +
                                         cupom + QStringLiteral("."));
    if (o == TOpcao::Exclusao)
        return cupom.isEmpty() ? acao(A::Exclui)
                               : acao(A::ImportadoEcf, QStringLiteral("Pedido não pode ser cancelado, pois o mesmo foi "
                                                                      "importado para o ECF gerando o cupom ") +
                                                           cupom + QStringLiteral("."));
    if (o == TOpcao::Consulta)
        return acao(A::Consulta);
    if (o == TOpcao::Lista)
        return acao(A::Lista);
    return acao(A::Altera);
}

TVendaPdv::TPrecosTipoVenda TVendaPdv::FPrecosAoMudarTipoVenda(const QString& cod, const QString& anterior,
                                                                bool confirma) const
{
    bool temProduto = false;
    for (const TLinhaPdv& l : Linhas)
        temProduto = temProduto || !l[pdv::ColCodigo].trimmed().isEmpty();
    if (!temProduto || (VendaDeOrcamento && cod == anterior))
        return TPrecosTipoVenda::Mantem;
    if (m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        return TPrecosTipoVenda::Recalcula;
    if (cod == anterior)
        return TPrecosTipoVenda::Mantem;
    return confirma ? TPrecosTipoVenda::Pergunta : TPrecosTipoVenda::Recalcula;
}

double TVendaPdv::FTaxaAumentoPreco()
{
    if (!FIncluiEncargoItem() || Cab.CodPrazo.trimmed().isEmpty())
        return 0;
    return Valor(QStringLiteral("select AUMENTOPRECO1 from CONDPAG where CODPRAZO = :P"), {Cab.CodPrazo.trimmed()}).toDouble();
}

QString TVendaPdv::FCodClasCli()
{
    if (Cab.CodCliente.trimmed().isEmpty())
        return QString();
    return Valor(QStringLiteral("Select CodClasCli From Cliente Where CodCliente = :PCodCliente"), {Cab.CodCliente.trimmed()})
        .toString()
        .trimmed();
}

bool TVendaPdv::FMontaSqlLibPrecDesc(const QString& codVenda, const QString& tipoVenda, const QString& codProd, double* preco)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM LIBERAPRECODESC WHERE CODVENDA = :PCODVENDA AND TIPOVENDA = :PTIPOVENDA "
                                   "AND CODPROD = :PCODPROD ORDER BY DATAAUTORIZACAO"));
    q.ParamByName(QStringLiteral("PCODVENDA")).SetAsString(codVenda);
    q.ParamByName(QStringLiteral("PTIPOVENDA")).SetAsString(tipoVenda);
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(codProd);
    q.Open();
    if (q.IsEmpty())
        return false;
    double ultimo = 0;
    for (q.First(); !q.Eof(); q.Next())
        ultimo = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    if (preco)
        *preco = ultimo;
    return true;
}

bool TVendaPdv::FPrecoEditavel(const QString& codigo)
{
    if (LinhaLoose(codigo))
        return true;
    if (m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        return false;
    return FDireitoAltPreco();
}

void TVendaPdv::PRecalculaPrecos(bool TodasLinhas)
{
    const int lembrada = Linha;
    TotalGeral = 0;
    for (int r = 0; r < Linhas.size(); ++r) {
        if (Linhas[r][ColCodigo].trimmed().isEmpty())
            continue;
        Linha = r;
        TLinhaPdv& l = Linhas[r];
        l[ColQtde] = FSoNumerosVirgula(l[ColQtde]);
        bool ok = false;
        LeNumero(l[ColQtde], &ok);
        if (!ok || l[ColQtde] == QLatin1String(",")) {
            MsgAviso(QStringLiteral("Valor inválido para quantidade."));
            l[ColQtde] = FmtQuant(0);
            return;
        }
        const double p0 = LeNumero(l[ColPreco], &ok);
        if (!ok) {
            MsgAviso(QStringLiteral("Valor inválido para o preço."));
            l[ColPreco] = FmtPreco(0);
            return;
        }
        l[ColPreco] = FmtPreco(p0);
        if ((TodasLinhas || (!FPrecoEditavel(l[ColCodigo]) && !VendaDeOrcamento)) && !LinhaLoose(l[ColCodigo])) {
            if (!FDataPedidoExit2())
                return;
            const QString qtde = l[ColQtde];
            if (!FProcCodProd(true, false, false))
                return;
            Linhas[r][ColQtde] = qtde;
            Linha = r;
        }
        TLinhaPdv& lr = Linhas[r];
        const double qq = LeNumero(lr[ColQtde]);
        lr[ColQtde] = FmtQuant(qq);
        TotalLinha = qq * LeNumero(lr[ColPreco]);
        lr[ColTotal] = FmtPreco(TotalLinha);
        TotalGeral += LeNumero(lr[ColTotal]);
    }
    PercDescontoVenda = FDesconto();
    TotalItens = TotalGeral;
    TotalGeral = TotalGeral - TotalGeral * PercDescontoVenda / 100;
    if (!NaoInsereFrete)
        TotalGeral += Frete + Frete * FTaxaAumentoPreco() / 100;
    Linha = lembrada;
    Coluna = ColCodigo;
}

void TVendaPdv::PrecoPadraoChange(int indice)
{
    Cab.PrecoPadraoIndice = indice;
    static const char* letras[] = {"1", "2", "3", "4", "C"};
    if (indice < 0 || indice > 4 || !FPermiteTipoPreco(QLatin1String(letras[indice])))
        return;
    if (indice <= 3) {
        TipoPrecoAtual = indice + 1;
        LabelPreco = QStringLiteral("* Preço %1 *").arg(TipoPrecoAtual);
    }
    PRecalculaPrecos(true);
}

// ---- Line completion and checks --------------------------------------------

void TVendaPdv::PTermina()
{
    TotalLinha = 0;
    const int r = Linha;
    if (!FValidaLinhaGrid(r, false, false, false))
        return;
    TLinhaPdv& l = Linhas[r];
    GarantaProduto(l[ColCodigo]);
    if (Sim(m_par.Fat(QStringLiteral("BLVDPRVISTA")))) {
        const QString padrao = m_par.Tlm(QStringLiteral("PRECOAVISTAPADRAO"));
        double piso = 0;
        if (padrao == QLatin1String("1"))
            piso = PF("PRECO");
        else if (padrao == QLatin1String("2"))
            piso = PF("PRECO2");
        else if (padrao == QLatin1String("3"))
            piso = PF("PRECO3");
        else if (padrao == QLatin1String("4"))
            piso = PF("PRECO4");
        piso = ArredondaCasas(DecimaisPreco, piso);
        const double s = FTaxaAumentoPreco();
        if (PF("PRECOPROMO") > 0 && PromocaoValida())
            piso = s * PF("PRECOPROMO") / 100 + PF("PRECOPROMO");
        const double esp = FPrecoEspecialLinha(GradeCodigo(l[ColGrade]));
        if (std::round(esp * 10000) != 0)
            piso = ArredondaCasas(DecimaisPreco, esp + esp * s / 100);
        if (ArredondaCasas(DecimaisPreco, PrecoLinha) < piso) {
            if (VendaDeOrcamento) {
                // A line of a quote goes back to the sale price.
                MsgAviso(QStringLiteral("O preço do produto, \"") + l[ColCodigo].trimmed() +
                         QStringLiteral("\", está inferior ao preço de venda!\rO Preço de Venda deste produto é R$ ") +
                         FmtPreco(piso) + QStringLiteral("."));
                PPreenchePreco();
                PrecoLinha = LeNumero(l[ColPreco]);
            } else {
                MsgAviso(QStringLiteral("O preço está inferior ao preço de venda!\rO Preço de Venda deste produto é R$ ") +
                         FmtPreco(piso) + QStringLiteral("."));
            }
            Coluna = ColQtde;
            PodeTerminarLinha = VendaDeOrcamento;
        }
    }
    l[ColPreco] = FmtPreco(PrecoLinha);
    TotalLinha = PrecoLinha * QtdeLinha;
    l[ColTotal] = FmtPreco(TotalLinha);
    if (PrecoLinha == 0 && !(P("TIPOPROD") == QLatin1String("S") && P("ACEITAPRECOZERO") == QLatin1String("S"))) {
        if (MsgPergunta(QStringLiteral("Confirma venda com preço zero?"))) {
            if (FLiberaSenha(QStringLiteral("09")))
                PodeTerminarLinha = true;
            else
                PodeTerminarLinha = false;
        } else {
            MsgAviso(QStringLiteral("Preço deverá ser superior a zero."));
            Coluna = ColPreco;
            PodeTerminarLinha = false;
        }
    }
    if (P("PRODBLOQUEADO") == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Produto ") + P("CODPROD") + QStringLiteral(" bloqueado para venda."));
        LinhaValidada = false;
        return;
    }
    if (CompletandoAutomatico || PodeTerminarLinha) {
        if (Sim(m_par.Fat(QStringLiteral("CONFITEMPDV"))) && !MsgPergunta(QStringLiteral("Confirma item?"))) {
            l[ColTotal] = TotalAnterior;
            if (ItemInseridoAlteracao) {
                ItemInseridoAlteracao = false;
                l.Limpa(ColSel, ColTotal);
                QtdeLinha = PrecoLinha = 0;
            }
            Coluna = ColCodigo;
            return;
        }
        if (!VendaDeOrcamento && PerguntaProdutosAgregados)
            PerguntaProdutosAgregados();
        if (Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
            for (TLinhaPdv& o : Linhas)
                if (o[ColCodigo] == l[ColCodigo] && o[ColGrade] == l[ColGrade]) {
                    o[ColPreco] = FmtPreco(PrecoLinha);
                    o[ColTotal] = FmtPreco(LeNumero(o[ColQtde]) * PrecoLinha);
                }
        ItemInseridoAlteracao = false;
        TLinhaPdv& u = Linhas.last();
        if (u[ColUnd].isEmpty() && !u[ColCodigo].isEmpty())
            u[ColUnd] = P("UNIDADESAIDA");
        if (u[ColDescricao].isEmpty() && !u[ColCodigo].isEmpty())
            u[ColDescricao] = P("DESCRICAO");
        if (!Linhas.last()[ColCodigo].trimmed().isEmpty())
            NovaLinha();
        Linha = Linhas.size() - 1;
        Coluna = ColCodigo;
        PCalculaTotalGeral();
        PromocaoVisivel = false;
    } else if (!FChecaCustoLiberado(Linha) && Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))) && false) {
        Atual()[ColPreco] = FmtPreco(0);
        Coluna = ColCodigo;
    }
    QtdeLinha = PrecoLinha = 0;
}

bool TVendaPdv::FValidaLinhaGrid(int linha, bool EmLote, bool Faturando, bool ChecaSituacao)
{
    TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty())
        return false;
    if (!FValidaCodProdGrid(linha) || !FValidaGradeGrid(linha, Faturando, ChecaSituacao))
        return false;
    if (Opcao != TOpcao::Alteracao && !FValidaPrecoGrid(linha))
        return false;
    bool ok = false;
    const double q = LeNumero(l[ColQtde], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("\"") + l[ColQtde] + QStringLiteral("\" não é um valor numérico válido."));
        l[ColQtde] = QStringLiteral("0,00");
        return false;
    }
    LeNumero(l[ColPreco], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("\"") + l[ColPreco] + QStringLiteral("\" não é um valor numérico válido."));
        l[ColPreco] = QStringLiteral("0,00");
        return false;
    }
    if (!FValidaFracionado(m_conexao, l[ColCodigo].trimmed(), l[ColQtde]))
        return false;
    if (!FValidaEstoqueLinhaGrid(linha, false, q, EmLote, Faturando))
        return false;
    if (!FValidaKitLinha(l[ColCodigo].trimmed(), q))
        return false;
    if (!FPermiteTipoPreco(l.TipoPreco))
        return false;
    LinhaValidada = true;
    return true;
}

bool TVendaPdv::FValidaCodProdGrid(int linha)
{
    TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty())
        return true;
    l[ColCodigo] = l[ColCodigo].trimmed();
    if (l[ColCodigo].size() != 6) {
        MsgAviso(QStringLiteral("Código de produto inválido."));
        Linha = linha;
        Coluna = ColCodigo;
        return false;
    }
    if (Cab.BtSoGravaVisivel && Cab.PedidoClienteVisivel && !Cab.PedidoCliente.trimmed().isEmpty() &&
        !ExisteLinha(QStringLiteral("select 1 from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P "
                                    "and CODPROD = :C"),
                     {LoginContext().CodEmpresa, Cab.PedidoCliente.trimmed(), l[ColCodigo]})) {
        MsgAviso(QStringLiteral("O produto \"") + l[ColCodigo] + QStringLiteral("\" não consta do pedido original."));
        Linha = linha;
        Coluna = ColCodigo;
        return false;
    }
    return true;
}

bool TVendaPdv::FValidaGradeGrid(int linha, bool Faturando, bool ChecaSituacao)
{
    TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty())
        return true;
    GarantaProduto(l[ColCodigo]);
    if (!l[ColGrade].trimmed().isEmpty()) {
        if (PF("GRADE") < 1)
            l[ColGrade] = QString::fromUtf8(GradePadrao);
        const QString g = FCompletaEsquerda(l[ColGrade].left(4).trimmed(), 4, QLatin1Char('0'));
        if (PF("GRADE") > 0) {
            const QString t = FDescricaoGrade(l[ColCodigo], g);
            if (t.trimmed().isEmpty()) {
                MsgInformacao(QStringLiteral("Grade não cadastrada para este produto."));
                l[ColGrade].clear();
                Linha = linha;
                Coluna = ColGrade;
                return false;
            }
            l[ColGrade] = g + QStringLiteral(" | ") + t;
        }
    } else if (PF("GRADE") > 0) {
        MsgAviso(QStringLiteral("Grade não pode ficar em branco."));
        Linha = linha;
        Coluna = ColGrade;
        if (AbreJanelaGrade)
            AbreJanelaGrade(l[ColCodigo], int(PF("GRADE")));
        return false;
    } else {
        l[ColGrade] = QString::fromUtf8(GradePadrao);
    }
    if ((Faturando || ChecaSituacao) && FProdutoInativo()) {
        Linha = linha;
        Coluna = ColCodigo;
        return false;
    }
    return true;
}

bool TVendaPdv::FProdutoInativo()
{
    if (P("ATIVO") == QLatin1String("N")) {
        MsgAviso(QStringLiteral("Produto (") + P("CODPROD") + QStringLiteral(") desativado."));
        return true;
    }
    if (P("PRODBLOQUEADO") == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Produto (") + P("CODPROD") + QStringLiteral(") bloqueado para venda."));
        return true;
    }
    return false;
}

bool TVendaPdv::FValidaPrecoGrid(int linha)
{
    if (!Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))))
        return true;
    TLinhaPdv& l = Linhas[linha];
    GarantaProduto(l[ColCodigo]);
    QString estoque = l[ColCodigo].trimmed();
    const double fator = PF("FATORCONVBAIXA");
    if (!P("CODPRODBAIXA").isEmpty() && fator != 0)
        estoque = P("CODPRODBAIXA");
    if (!PAbreCompProd(LoginContext().CodEmpresa, estoque, GradeEstoque(l[ColGrade])))
        return true;
    double c = m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble();
    if (fator != 0)
        c = P("MULTDIVBAIXA") == QLatin1String("M") ? c * fator : c / fator;
    bool ok = false;
    const double p = LeNumero(l[ColPreco], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para o preço."));
        l[ColPreco] = FmtPreco(0);
        return false;
    }
    if (ArredondaCasas(DecimaisPreco, c) <= ArredondaCasas(DecimaisPreco, p) || FChecaCustoLiberado(linha))
        return true;
    MsgAviso(QStringLiteral("O preço do produto ") + l[ColCodigo] + QStringLiteral(", R$ ") + FmtPreco(p) +
             QStringLiteral(", está inferior ao preço de custo!\rO preço de custo é R$ ") + FmtPreco(c) + QStringLiteral("."));
    return false;
}

bool TVendaPdv::FChecaCustoLiberado(int linha)
{
    const TLinhaPdv& l = Linhas[linha];
    const QString chave = l[ColCodigo].trimmed() + l[ColGrade].left(4);
    if (!PrecosLiberados.contains(chave))
        return false;
    return std::fabs(LeNumero(PrecosLiberados.value(chave)) - LeNumero(l[ColPreco])) <= 0.01 + 1e-9;
}

void TVendaPdv::PVerificaCusto()
{
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().size() > 6)
        return;
    GarantaProduto(l[ColCodigo]);
    PAbreCompProd(LoginContext().CodEmpresa, l[ColCodigo].trimmed(), GradeEstoque(l[ColGrade]));
    const double c = ArredondaCasas(DecimaisPreco, m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble());
    const double p = ArredondaCasas(DecimaisPreco, PrecoLinha);
    if (p >= c)
        return;
    PodeTerminarLinha = false;
    if (p > 0) {
        MsgInformacao(QStringLiteral("O preço está inferior ao preço de custo!\rO preço de custo é R$ ") + FmtPreco(c) +
                      QStringLiteral("\rFavor informar a senha de liberação para aceitar a venda com este preço."));
        if (FLiberaSenha(QStringLiteral("01"))) {
            QString texto = l[ColPreco];
            PrecosLiberados.insert(l[ColCodigo].trimmed() + l[ColGrade].left(4), texto.remove(QLatin1Char('.')));
            PodeTerminarLinha = true;
            PReplicaPrecoLiberado(Linha);
        }
    }
    Coluna = ColPreco;
}

void TVendaPdv::PReplicaPrecoLiberado(int linha)
{
    if (!Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
        return;
    const TLinhaPdv l = Linhas[linha];
    const double p = LeNumero(l[ColPreco]);
    for (TLinhaPdv& o : Linhas)
        if (o[ColCodigo] == l[ColCodigo] && o[ColGrade] == l[ColGrade]) {
            o[ColPreco] = FmtPreco(p);
            bool ok = false;
            const double q = LeNumero(o[ColQtde], &ok);
            o[ColTotal] = ok ? FmtPreco(q * p) : QString();
        }
}

bool TVendaPdv::FConfEstPreco()
{
    bool resultado = true;
    for (int r = 0; r < Linhas.size() && !Linhas[r][ColCodigo].trimmed().isEmpty(); ++r) {
        TLinhaPdv& l = Linhas[r];
        const QString cod = l[ColCodigo].trimmed();
        double soma = 0;
        for (const TLinhaPdv& o : Linhas)
            if (o[ColCodigo].trimmed() == cod && !o[ColGrade].isEmpty() && o[ColGrade] == l[ColGrade])
                soma += LeNumero(o[ColQtde]);
        if (!FMontaSqlProduto(cod)) {
            MsgAviso(QStringLiteral("O produto: ") + cod + QStringLiteral(" não está cadastrado."));
            return false;
        }
        const bool temComp = PAbreCompProd(LoginContext().CodEmpresa, cod, GradeEstoque(l[ColGrade]));
        if (!FValidaEstoqueLinhaGrid(r, false, soma, false, false))
            return false;
        const double preco = ArredondaCasas(DecimaisPreco, LeNumero(l[ColPreco]));
        if (Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))) && temComp) {
            const double c = ArredondaCasas(DecimaisPreco, m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble());
            if (c > preco && !FChecaCustoLiberado(r)) {
                MsgAviso(QStringLiteral("O preço do produto, R$ ") + l[ColPreco] +
                         QStringLiteral(", está inferior ao preço de custo.\rO preço de custo é R$ ") + FmtPreco(c) +
                         QStringLiteral("."));
                resultado = false;
            }
        }
        if (LeNumero(l[ColQtde]) <= 0) {
            MsgAviso(QStringLiteral("Quantidade inválida para o Produto: ") + cod + QStringLiteral("."));
            resultado = false;
        }
        if (preco <= 0 && P("ACEITAPRECOZERO") != QLatin1String("S")) {
            MsgAviso(QStringLiteral("Preço inválido para o Produto: ") + cod + QStringLiteral("."));
            resultado = false;
        }
    }
    return resultado;
}

bool TVendaPdv::FValidaGrid(bool Faturando, bool ChecaSituacao)
{
    ProdutosSemEstoque.clear();
    if (!FProntaEntrega())
        for (int r = 0; r < Linhas.size(); ++r)
            if (!Linhas[r][ColCodigo].trimmed().isEmpty() && !FValidaLinhaGrid(r, true, Faturando, ChecaSituacao))
                return false;
    if (!Sim(m_par.Pdv(QStringLiteral("AVISARESTOQUEONLINE"))) && !ProdutosSemEstoque.isEmpty()) {
        const QString texto = ProdutosSemEstoque.size() == 1
                                  ? QStringLiteral("Estoque insuficiente para o produto ") + ProdutosSemEstoque.first() + QStringLiteral(".")
                                  : QStringLiteral("Estoque insuficiente para o(s) seguinte(s) produto(s):\r") +
                                        ProdutosSemEstoque.join(QStringLiteral(", ")) + QStringLiteral(".");
        if (ValidarEstoque().SoAvisa()) {
            MsgInformacao(texto);
        } else {
            MsgAviso(texto);
            return false;
        }
    }
    // Every kit line is confirmed at every save (the flag goes with the sale).
    KitsConfirmados = false;
    for (int r = 0; r < Linhas.size(); ++r)
        if (!Linhas[r][ColCodigo].trimmed().isEmpty() &&
            !FValidaKitLinha(Linhas[r][ColCodigo].trimmed(), LeNumero(Linhas[r][ColQtde]))) {
            Linha = r;
            Coluna = ColQtde;
            return false;
        }
    return true;
}

bool TVendaPdv::FPermiteTipoPreco(const QString& tipo)
{
    QString t = tipo.trimmed();
    if (t.isEmpty() || t == QLatin1String("5"))
        return true;
    if (t == QLatin1String("10") || (t == QLatin1String("6") && VendaDeOrcamento))
        t = QStringLiteral("C");
    const QString u = LoginContext().Usuario.trimmed().toUpper();
    if (u == QLatin1String("ADMIN") || u == QLatin1String("MESTRE"))
        return true;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select PRECOSAALTERAR from CADUSUA where USUARIO = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(LoginContext().Usuario);
    q.Open();
    if (q.IsEmpty())
        return true;
    const QString lista = q.FieldByName(QStringLiteral("PRECOSAALTERAR")).AsString().trimmed();
    if (lista.isEmpty() || lista.contains(t))
        return true;
    MsgInformacao(QStringLiteral("Este usuário não tem permissão para utilizar este tipo de preço."));
    return false;
}

bool TVendaPdv::FValidaKitLinha(const QString& kit, double quantidade)
{
    if (!ConfirmaComponentesKit || kit.isEmpty() || LinhaLoose(kit) || !FTemKit(kit))
        return true;
    const QString chave = kit + QLatin1Char(';') + QString::number(quantidade, 'g', 15);
    if (KitsConferidos.contains(chave))
        return true;
    KitsConfirmados = true;
    if (ConfirmaComponentesKit(kit, quantidade)) {
        KitsConferidos << chave;
        return true;
    }
    Coluna = ColQtde;
    KitsConfirmados = false;
    return false;
}

double TVendaPdv::FCalculaEstoqueKit(const QString& codigo, QString* limitante)
{
    const QVector<TComponenteKitPdv> componentes = FComponentesKit(codigo);
    if (componentes.isEmpty())
        return 0;
    double geral = 9.9E100, checado = 9.9E100;
    QString codGeral, codChecado;
    bool achouChecado = false;
    for (const TComponenteKitPdv& c : componentes) {
        if (c.CodProd.startsWith(QLatin1Char('P')) || c.Quantidade <= 0 ||
            ExisteLinha(QStringLiteral("select CODPROD from PRODUTO where CODPROD = :P and TIPOPROD = 'S'"), {c.CodProd}))
            continue;
        const double estoque =
            Valor(QStringLiteral("select first 1 ESTOQUE from COMPPROD where CODPROD = :P1 and CODEMPRESA = :P2"),
                  {c.CodProd, LoginContext().CodEmpresa})
                .toDouble() +
            FQtdeJaBaixada(c.CodProd, QStringLiteral("0000"));
        const double kits = estoque / c.Quantidade;
        if (kits < geral) {
            geral = kits;
            codGeral = c.CodProd;
        }
        if (kits < checado && FValidaEstoqueGrupo(c.CodProd)) {
            checado = kits;
            codChecado = c.CodProd;
            achouChecado = true;
        }
    }
    if (limitante)
        *limitante = achouChecado ? codChecado : codGeral;
    return achouChecado ? checado : geral;
}

void TVendaPdv::AnotaFalta(int linha, bool AvisoImediato, bool naFatura)
{
    const TLinhaPdv& l = Linhas[linha];
    if (Sim(m_par.Pdv(QStringLiteral("AVISARESTOQUEONLINE"))) && AvisoImediato && !naFatura) {
        MsgInformacao(QStringLiteral("Estoque insuficiente para o produto ") + l[ColCodigo].trimmed() + QStringLiteral("."));
        return;
    }
    const QString entrada = l[ColCodigo].trimmed() + QStringLiteral(" - ") + l[ColGrade];
    if (!ProdutosSemEstoque.join(QLatin1Char('\n')).contains(entrada))
        ProdutosSemEstoque << entrada;
}

bool TVendaPdv::FValidaEstoqueLinhaGrid(int linha, bool AvisoImediato, double quantidade, bool EmLote, bool Faturando)
{
    const TValidarEstoquePdv v = ValidarEstoque();
    const bool naFatura = v.ChecaSoAoFaturar() && Faturando;
    bool resultado = naFatura;
    if (naFatura)
        EmLote = false;
    if (!v.ChecaAoDigitar() && !naFatura)
        return true;
    const bool bloqueia = !v.SoAvisa() && (naFatura || !EmLote);
    const TLinhaPdv& l = Linhas[linha];
    const QString codigo = l[ColCodigo].trimmed();
    if (LinhaLoose(codigo))
        return true;
    GarantaProduto(codigo);
    QString g = GradeEstoque(l[ColGrade]);
    double necessaria = quantidade;
    QString s = codigo;
    double disponivel = 0;
    const bool checado = FValidaEstoqueGrupo(codigo);
    bool semLinha = false;
    if (FTemKit(codigo)) {
        disponivel = 0;
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("Select CodProd, Quantidade From KitPadrao Where CodKit = :PCodKit Order By CodProd"));
        q.ParamByName(QStringLiteral("PCodKit")).SetAsString(codigo);
        q.Open();
        bool primeiro = true;
        for (q.First(); !q.Eof(); q.Next()) {
            const double porKit = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            if (porKit <= 0)
                continue;
            const double d = FEstoqueDisponivel(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                                QStringLiteral("0000")) / porKit;
            disponivel = primeiro ? std::floor(d) : qMin(disponivel, std::floor(d));
            primeiro = false;
        }
    } else {
        PQuantidadeBaixaGrid(s, g, codigo, necessaria);
        if (!PAbreCompProd(LoginContext().CodEmpresa, s, g)) {
            if (bloqueia && !naFatura) {
                if (checado)
                    MsgAviso(QStringLiteral("Não há estoque para este produto."));
            } else if (checado) {
                AnotaFalta(linha, AvisoImediato, naFatura);
            }
            Linha = linha;
            Coluna = ColQtde;
            if (bloqueia)
                return resultado;
            semLinha = true;
        }
        GarantaProduto(codigo);
        disponivel = semLinha ? 0 : FEstoqueDisponivel(s, g);
    }
    GarantaProduto(codigo);
    const QString tpOper =
        Valor(QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :P"), {Cab.CodOper.trimmed()}).toString().trimmed();
    if ((P("TIPOPROD") == QLatin1String("S") && P("CONTROLESERIE") != QLatin1String("S")) || tpOper == QLatin1String("A") ||
        ArredondaCasas(DecimaisQuant, disponivel) >= ArredondaCasas(DecimaisQuant, necessaria))
        return true;
    const bool pronta = FProntaEntrega();
    if (checado) {
        if (!bloqueia || pronta || naFatura)
            AnotaFalta(linha, AvisoImediato, naFatura);
        else
            MsgAviso(QStringLiteral("Estoque insuficiente."));
    }
    Linha = linha;
    Coluna = ColQtde;
    if (!bloqueia || pronta || !checado)
        return true;
    return resultado;
}

bool TVendaPdv::FTemProdutoBaixa(const QString& codigo)
{
    if (codigo.trimmed().size() > 6)
        return false;
    return !CampoProduto(codigo.trimmed(), "CODPRODBAIXA").toString().trimmed().isEmpty();
}

bool TVendaPdv::FEstoqueGradePadrao(const QString& codigo)
{
    return CampoProduto(codigo, "GRADE").toInt() == 2;
}

QString TVendaPdv::FGradeBaixar(const QString& codigo, const QString& grade)
{
    return Valor(QStringLiteral("select CODGRADEBAIXAR from PRODGRADE where CODPROD = :P and CODGRADE = :G"), {codigo, grade})
        .toString()
        .trimmed();
}

void TVendaPdv::PQuantidadeBaixaGrid(QString& produtoBaixa, const QString& grade, const QString& codigo, double& quantidade)
{
    produtoBaixa = FTemProdutoBaixa(codigo)
                       ? CampoProduto(codigo, "CODPRODBAIXA").toString().trimmed()
                       : codigo;
    const bool gradePadrao = FEstoqueGradePadrao(produtoBaixa);
    const QString g4 = Atual()[ColGrade].left(4);
    Q_UNUSED(grade);
    quantidade = 0;
    for (const TLinhaPdv& o : Linhas) {
        const QString c = o[ColCodigo].trimmed();
        if (c.isEmpty())
            continue;
        if (c == produtoBaixa) {
            if (o[ColGrade].left(4) == g4 || gradePadrao)
                quantidade += LeNumero(o[ColQtde]);
            continue;
        }
        const TBaixa& b = Baixa(c);
        if (b.produto != produtoBaixa)
            continue;
        const double fator = b.fator;
        const QString md = b.multDiv;
        if (fator == 0) {
            MsgAviso(QStringLiteral("ATENÇÃO: O produto ") + c + QStringLiteral(" está configurado para baixar o estoque do produto ") +
                     produtoBaixa + QStringLiteral(", \rmas o fator de conversão não foi corretamente configurado. \rAcesse o produto ") +
                     c + QStringLiteral(" no cadastro de produtos, e corrija o problema."));
            continue;
        }
        if (md == QLatin1String("M"))
            quantidade += LeNumero(o[ColQtde]) * fator;
        else if (md == QLatin1String("D"))
            quantidade += LeNumero(o[ColQtde]) / fator;
    }
}

double TVendaPdv::FContaQuantidade(const QString& codigo, const QString& grade)
{
    double soma = 0;
    for (const TLinhaPdv& o : Linhas)
        if (o[ColCodigo].trimmed() == codigo && o[ColGrade].left(4) == grade)
            soma += LeNumero(o[ColQtde]);
    return soma;
}

QString TVendaPdv::FDataEstoque(const QDate& dataFatura, const QDate& dataPedido, const QDate& dataEntrega)
{
    QDate d = dataFatura;
    if (m_par.TlmTem(QStringLiteral("DTMVGERALDTPEDIDO")) && Sim(m_par.Tlm(QStringLiteral("DTMVGERALDTPEDIDO"))))
        d = dataPedido;
    else if (Sim(m_par.Tlm(QStringLiteral("BAIXAESTGRVPDV"))) && !dataFatura.isValid())
        d = dataPedido;
    if (Sim(m_par.Tlm(QStringLiteral("DTMVGERALDTENTREGA"))))
        d = dataEntrega.isValid() ? dataEntrega : LoginContext().DataMovimentoData();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ---- Grade texts -----------------------------------------------------------

QString TVendaPdv::FDescricaoGrade(const QString& codigo, const QString& grade)
{
    GarantaProduto(codigo);
    const int tipo = int(PF("GRADE"));
    if (tipo == 0)
        return QStringLiteral("GRADE PADRÃO");
    if (!ExisteLinha(QStringLiteral("SELECT * FROM PRODGRADE WHERE (CODPROD = :PCODPROD) AND (CODGRADE = :PCODGRADE)"),
                     {codigo.trimmed(), grade}))
        return QString();
    if (tipo == 1 || tipo == 2)
        return Valor(QStringLiteral("SELECT DESCRICAO FROM GRADE WHERE CODGRADE = :PCODGRADE"), {grade}).toString().trimmed();
    if (tipo != 3)
        return QString();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE WHERE (CODSUBGRADE "
                                   "= :PSUB1) AND (TIPODIVISAO = 1) UNION SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE "
                                   "DESCRICAO FROM SUBGRADE WHERE (CODSUBGRADE = :PSUB2) AND (TIPODIVISAO = 2)"));
    q.ParamByName(QStringLiteral("PSUB1")).SetAsString(grade.left(2));
    q.ParamByName(QStringLiteral("PSUB2")).SetAsString(grade.mid(2, 2));
    q.Open();
    if (q.IsEmpty())
        return QString();
    q.First();
    const QString primeiro = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    q.Next();
    const QString segundo = q.Eof() ? primeiro : q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    return primeiro + QLatin1Char(' ') + segundo;
}

static QString Ajusta(const QString& t, int n) { return t.left(n).trimmed().leftJustified(n, QLatin1Char(' ')); }

QStringList TVendaPdv::FItensGrade(const QString& codigo, int tipo, const QString& filtro)
{
    QStringList itens;
    const QString cod = codigo.trimmed();
    if (tipo == 1 || tipo == 2) {
        TQueryBdeDbExpress q(m_conexao);
        QString sql = QStringLiteral("SELECT PRODGRADE.CODGRADE, GRADE.DESCRICAO, COALESCE(COMPPROD.ESTOQUE,0) AS ESTOQUE "
                                     "FROM PRODGRADE LEFT JOIN GRADE ON (PRODGRADE.CODGRADE = GRADE.CODGRADE) LEFT JOIN "
                                     "COMPPROD ON (COMPPROD.CODPROD = PRODGRADE.CODPROD) AND (COMPPROD.CODGRADE = "
                                     "PRODGRADE.CODGRADE) AND (COMPPROD.CODEMPRESA = :PCODEMPRESA) WHERE "
                                     "PRODGRADE.CODPROD = :PCODPROD");
        if (!filtro.isEmpty())
            sql += QStringLiteral(" And Grade.Descricao Like '%' || :Descricao || '%'");
        q.SQL().SetText(sql + QStringLiteral(" ORDER BY GRADE.DESCRICAO"));
        q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(cod);
        if (!filtro.isEmpty())
            q.ParamByName(QStringLiteral("Descricao")).SetAsString(filtro);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QString item = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed() + QStringLiteral(" | ") +
                           Ajusta(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 25);
            if (tipo == 1)
                item += QStringLiteral(" | ") + FmtQuant(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat());
            itens << item;
        }
        return itens;
    }
    if (tipo != 3)
        return itens;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT PRODGRADE.CODGRADE, COALESCE(COMPPROD.ESTOQUE,0) AS ESTOQUE FROM PRODGRADE LEFT "
                                   "JOIN COMPPROD ON COMPPROD.CODPROD = PRODGRADE.CODPROD AND COMPPROD.CODGRADE = "
                                   "PRODGRADE.CODGRADE AND COMPPROD.CODEMPRESA = :PCODEMPRESA WHERE PRODGRADE.CODPROD = "
                                   ":PCODPROD ORDER BY PRODGRADE.CODGRADE"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(cod);
    q.Open();
    QList<QPair<QString, QString>> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        const double estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
        TQueryBdeDbExpress d(m_conexao);
        QString sql = QStringLiteral("SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE WHERE "
                                     "(CODSUBGRADE = :PSUB1) AND (TIPODIVISAO = 1)");
        if (!filtro.isEmpty())
            sql += QStringLiteral(" AND (SubGrade.DescSubGrade like '%' || :DescSubGrade || '%')");
        sql += QStringLiteral(" UNION SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE WHERE "
                              "(CODSUBGRADE = :PSUB2) AND (TIPODIVISAO = 2)");
        d.SQL().SetText(sql);
        d.ParamByName(QStringLiteral("PSUB1")).SetAsString(g.left(2));
        if (!filtro.isEmpty())
            d.ParamByName(QStringLiteral("DescSubGrade")).SetAsString(filtro);
        d.ParamByName(QStringLiteral("PSUB2")).SetAsString(g.mid(2, 2));
        d.Open();
        QString t1, t2;
        if (!d.IsEmpty()) {
            d.First();
            t1 = QStringLiteral(" | ") + d.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
            d.Next();
            if (!d.Eof())
                t2 = QStringLiteral(" ") + d.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        }
        if (!filtro.isEmpty() && (t1.isEmpty() || t2.isEmpty()))
            continue;
        const QString texto = t1 + t2;
        linhas << qMakePair(texto, g + QLatin1Char(' ') + Ajusta(texto, 25) + QStringLiteral(" | ") + FmtQuant(estoque));
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& l : linhas)
        itens << l.second;
    return itens;
}

void TVendaPdv::PListasSubGrade(const QString& codigo, QStringList& lista1, QStringList& lista2)
{
    lista1.clear();
    lista2.clear();
    QSet<QString> d1, d2;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM PRODGRADE WHERE (CODPROD = :PCODPROD) ORDER BY CODGRADE"));
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(codigo.trimmed());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        d1.insert(g.left(2));
        d2.insert(g.mid(2, 2));
    }
    for (int tipo : {1, 2}) {
        TQueryBdeDbExpress s(m_conexao);
        s.SQL().SetText(QStringLiteral("SELECT * FROM SUBGRADE WHERE TIPODIVISAO = :PTIPO ORDER BY DESCSUBGRADE"));
        s.ParamByName(QStringLiteral("PTIPO")).SetAsInteger(tipo);
        s.Open();
        for (s.First(); !s.Eof(); s.Next()) {
            const QString c = s.FieldByName(QStringLiteral("CODSUBGRADE")).AsString().trimmed();
            const QString d = s.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
            if (tipo == 1 && d1.contains(c))
                lista1 << d + QStringLiteral(" | ") + c;
            if (tipo == 2 && d2.contains(c))
                lista2 << d + QStringLiteral(" - ") + c;
        }
    }
    lista1.sort();
    lista2.sort();
}

bool TVendaPdv::FGradeDoProduto(const QString& codigo, const QString& grade)
{
    return ExisteLinha(QStringLiteral("Select * from ProdGrade Where CodProd = :PCodProd And CodGrade = :PCodGrade"),
                       {codigo.trimmed(), grade});
}

bool TVendaPdv::PConfirmaGrade(const QString& textoLista)
{
    TLinhaPdv& l = Atual();
    l[ColGrade] = textoLista;
    if (!FProcCodProd(false, true, false)) {
        ResetaLinha(Atual());
        Coluna = ColCodigo;
        return true;
    }
    TLinhaPdv& lr = Atual();
    lr[ColGrade] = textoLista;
    const QString g = textoLista.left(4);
    if (g != QLatin1String("0000") && Sim(m_par.Fat(QStringLiteral("CONTROLEGRADE")))) {
        const double s = FTaxaAumentoPreco();
        const double pg = Valor(QStringLiteral("Select PrecoGrade From ProdGrade Where CodProd = :PCodProd And CodGrade = :PCodGrade"),
                                {lr[ColCodigo].trimmed(), g})
                              .toDouble();
        if (pg != 0) {
            lr[ColPreco] = FmtPreco(pg);
        } else if (PromocaoValida() && PF("PRECOPROMO") > 0) {
            lr[ColPreco] = FmtPreco(PF("PRECOPROMO") * (1 + s / 100));
            TipoPrecoAtual = 5;
            lr.TipoPreco = QStringLiteral("5");
        } else {
            lr[ColPreco] = FmtPreco(FPrecoProduto());
        }
        const double esp = FPrecoEspecialLinha(g);
        if (std::round(esp * 10000) != 0)
            lr[ColPreco] = FmtPreco(esp + esp * s / 100);
    }
    const QString texto = FDescricaoGrade(lr[ColCodigo], g);
    if (texto.trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Grade não cadastrada para este produto."));
        return false;
    }
    lr[ColGrade] = g + QStringLiteral(" | ") + texto;
    Coluna = ColQtde;
    if (Sim(m_par.Tlm(QStringLiteral("PDVINCLUIPRODAUTO")))) {
        PodeTerminarLinha = true;
        QtdeLinha = LeNumero(lr[ColQtde]);
        PrecoLinha = LeNumero(lr[ColPreco]);
        PTermina();
    }
    return true;
}

// ---- Totals ----------------------------------------------------------------

double TVendaPdv::FDescontoTipoVenda()
{
    if (Cab.CodTVenda.trimmed().isEmpty())
        return 0;
    return Valor(QStringLiteral("select DESCPERC from TIPOVENDA where CODTVENDA = :P"),
                 {FCompletaEsquerda(Cab.CodTVenda.trimmed(), 4, QLatin1Char('0'))})
        .toDouble();
}

double TVendaPdv::FDesconto()
{
    TotalGeral = 0;
    for (const TLinhaPdv& l : Linhas) {
        if (l[ColTotal].trimmed().isEmpty())
            break;
        TotalGeral += FArredondaDecimais(2, LeNumero(l[ColTotal]));
    }
    // The quote's promotional discount already holds the percentages as value.
    const double p = DescPromocaoOrc > 0 ? 0 : FDescontoTipoVenda() + DescontoPerc;
    double v = 0;
    if (DescontoVlr != 0 && TotalGeral != 0)
        v = DescontoVlr * 100 / TotalGeral;
    return p + v;
}

void TVendaPdv::PCalculaTotalGeral()
{
    PercDescontoVenda = FDesconto();
    TotalGeral = TotalGeral - ArredondaCasas(2, TotalGeral * PercDescontoVenda / 100);
    if (!NaoInsereFrete)
        TotalGeral += Frete + Frete * FTaxaAumentoPreco() / 100;
}

// ---- Choices the sale screen asks for ---------------------------------------

bool TVendaPdv::SelecionaCelula(int linha, int coluna)
{
    if (linha < 0 || linha >= Linhas.size())
        return false;
    Linha = linha;
    Coluna = coluna;
    PMostraUltimoPreco(linha);
    return true;
}

bool TVendaPdv::FComissaoEditavel(const QString& codVendedor) const
{
    return !codVendedor.trimmed().isEmpty() && Sim(m_par.Fat(QStringLiteral("ALTCOMIS")));
}

bool TVendaPdv::FConfirmaProdutosAgregados() const
{
    return m_par.Tlm(QStringLiteral("MSGITENSAGREGADOSORC")) != QLatin1String("N");
}

// ---- The customer's credit at the save ---------------------------------------

TVendaPdv::TAtrasoChecado TVendaPdv::FChecaAtrasoCliente(const QString& cliente, const QString& prazo,
                                                         const TLiberacaoInformada& liberacao)
{
    TAtrasoChecado r;
    if (!Opcao.Grava() || cliente.isEmpty() || prazo.isEmpty() || prazo == QLatin1String("000") || liberacao())
        return r;
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    if (!FClienteEmDebitoPdv(m_conexao, m_par, LoginContext().CodEmpresa, cliente, mov))
        return r;
    switch (m_par.Fat(QStringLiteral("CLIENTEATRASOPDV")).toInt()) {
    case 1: r.Mensagem = QStringLiteral("Atenção: cliente possui documentos e/ou cheques em atraso."); break;
    case 2:
        r.Passa = false;
        r.Mensagem =
            QStringLiteral("Este cliente não poderá comprar a prazo, pois possui documentos e/ou cheques em atraso.");
        break;
    case 3:
        r.Passa = false;
        r.PedeLiberacao = true;
        r.Mensagem = QStringLiteral("O Cliente '") + cliente +
                     QStringLiteral("' está em débito. Informe a Senha de Liberação do gerente\rou utilize a forma de "
                                    "pagamento À Vista.");
        break;
    default: break;
    }
    return r;
}

TVendaPdv::TLimiteChecado TVendaPdv::FChecaLimiteCredito(const QString& cliente, const QString& prazo,
                                                         const TLiberacaoInformada& liberacao) const
{
    using A = TAcaoLimiteCredito;
    TLimiteChecado r;
    if (Opcao != TOpcao::Inclusao)
        return r;
    const TLimiteCreditoPdv l = FLimiteCreditoPdv(m_conexao, LoginContext().CodEmpresa, cliente, prazo);
    if (l.Dias <= 0)
        return r;
    const QString checa = m_par.Fat(QStringLiteral("CHECALIMITECLIENTE"));
    const bool bloqueado = l.Bloqueado;
    if (checa != QLatin1String("S") && checa != QLatin1String("P") && !bloqueado)
        return r;
    if (bloqueado && Sim(m_par.Pdv(QStringLiteral("PERMITIRVENDACLIBLOQ")))) {
        r.Acao = A::RecusaCliente;
        return r;
    }
    const double limite = l.Limite;
    const double credito = l.Disponivel;
    if (!(limite > 0 && TotalGeral > credito))
        return r;
    const QString m = QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente \"") + cliente +
                      QStringLiteral(" - ") + l.Nome + QStringLiteral("\".\rSeu limite total é de R$ ") +
                      FFormataValorMascara(QStringLiteral("0.00"), limite).trimmed() +
                      QStringLiteral(".\rSeu limite disponível é de R$ ") +
                      FFormataValorMascara(QStringLiteral("0.00"), credito).trimmed() + QStringLiteral(".\r");
    if (!bloqueado && checa == QLatin1String("S")) {
        if (liberacao())
            return r;
        r.Acao = A::PedeLiberacao;
        r.Mensagem = m + QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista.");
    } else if (!bloqueado && checa == QLatin1String("P")) {
        r.Acao = A::Desiste;
        r.Informacao = true;
        r.Mensagem = m + QStringLiteral("O sistema não irá gerar este documento.");
    } else if (bloqueado && !l.PrazoConvenioOuFinanceira) {
        r.Acao = A::Desiste;
        r.Mensagem = m + QStringLiteral("O sistema não irá gerar este documento, pois este cliente está bloqueado.");
    }
    return r;
}

// ---- Release request texts ---------------------------------------------------

namespace {
QString EsqRequisicaoPdv(const QString& t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
QString DirRequisicaoPdv(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }
} // namespace

QString TVendaPdv::FTextoRequisicaoVenda(const QString& numero, const QString& dataPedido) const
{
    const auto esq = EsqRequisicaoPdv;
    const auto dir = DirRequisicaoPdv;
    const QString cliente = Cab.CodCliente.trimmed();
    const QString vendedor = Cab.CodVendedor.trimmed();
    const QString tipoVenda = Cab.CodTVenda.trimmed();
    const QString prazo = Cab.CodPrazo.trimmed();
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    const TAbertoClientePdv emAberto = FAbertoClientePdv(m_conexao, cliente, mov);
    const double aberto = emAberto.Aberto, atraso = emAberto.Atraso;
    const double limite = FLimiteCreditoClientePdv(m_conexao, cliente);
    auto valor = [](double x) { return QString::number(x, 'f', 2); };
    QStringList l;
    l << QStringLiteral("Nº Liberação: ") + numero << QStringLiteral("Usuário.....: ") + LoginContext().Usuario;
    l << QStringLiteral("Tipo Venda..: ") + tipoVenda + QStringLiteral(" - ") + FTipoVendaPdv(m_conexao, tipoVenda).Descricao;
    l << QString();
    l << QStringLiteral("Vendedor....: ") + esq(vendedor, 8) + QLatin1Char(' ') + esq(FVendedorPdv(m_conexao, vendedor).Nome, 50);
    l << QStringLiteral("Data Pedido.: ") + esq(dataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + esq(cliente, 8) + QLatin1Char(' ') + esq(FNomeClientePdv(m_conexao, cliente), 50);
    l << QString() << QStringLiteral("Itens do Pedido:") << QString();
    const QString cab = esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + esq(QStringLiteral("Descrição"), 30) +
                        QStringLiteral("  ") + dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                        dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + dir(QStringLiteral("Qtde"), 5) +
                        QStringLiteral("  ") + dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                        dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + esq(QStringLiteral("Ref."), 20) +
                        QLatin1Char(' ') + dir(QStringLiteral("Pr.Custo"), 5);
    l << cab << QString(cab.size(), QLatin1Char('-'));
    for (const TLinhaPdv& x : Linhas) {
        if (x[ColCodigo].trimmed().isEmpty())
            continue;
        const double custo =
            FCustoProdutoPdv(m_conexao, LoginContext().CodEmpresa, x[ColCodigo].trimmed(),
                             x[ColGrade].left(4).trimmed().isEmpty() ? QStringLiteral("0000") : x[ColGrade].left(4));
        l << esq(x[ColCodigo], 6) + QStringLiteral("  ") + esq(x[ColDescricao], 30) + QStringLiteral("  ") +
                 dir(x[ColUnd].trimmed(), 2) + QStringLiteral("  ") + dir(x[ColGrade].left(4), 5) + QStringLiteral("  ") +
                 dir(x[ColQtde], 5) + QStringLiteral("  ") + dir(x[ColPreco], 5) + QStringLiteral("  ") +
                 dir(x[ColTotal], 10) + QLatin1Char(' ') + esq(x[ColRef], 20) + QLatin1Char(' ') + dir(valor(custo), 5);
    }
    l << QString();
    l << QStringLiteral("Desconto Vlr...:") + QStringLiteral("        ") + dir(valor(DescontoVlr), 8);
    l << QStringLiteral("% Desconto.....:") + QStringLiteral("        ") + dir(valor(DescontoPerc), 8);
    l << QString();
    l << QStringLiteral("Prazo.......:           ") + esq(prazo, 3) + QLatin1Char(' ') +
             esq(FDescricaoPrazoPdv(m_conexao, prazo), 30);
    const QString brancos(33, QLatin1Char(' '));
    l << QStringLiteral("Limite de Crédito .:") + brancos + dir(valor(limite), 10);
    l << QStringLiteral("Valor em Aberto....:") + brancos + dir(valor(aberto), 10);
    l << QStringLiteral("Disponível.........:") + brancos + dir(valor(limite - aberto), 10);
    l << QStringLiteral("Total em Atraso....:") + brancos + dir(valor(atraso), 10);
    return l.join(QLatin1Char('\n'));
}

QString TVendaPdv::FTextoRequisicaoDesconto(const QString& numero, const QString& dataPedido) const
{
    const auto esq = EsqRequisicaoPdv;
    const auto dir = DirRequisicaoPdv;
    const QString vendedor = Cab.CodVendedor.trimmed();
    const QString cliente = Cab.CodCliente.trimmed();
    QStringList l;
    l << QStringLiteral("Pedido......: ") + numero << QStringLiteral("Usuário.....: ") + LoginContext().Usuario << QString();
    l << QStringLiteral("Vendedor....: ") + esq(vendedor, 8) + QLatin1Char(' ') + esq(FVendedorPdv(m_conexao, vendedor).Nome, 50);
    l << QStringLiteral("Data Pedido.: ") + esq(dataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + esq(cliente, 8) + QLatin1Char(' ') + esq(FNomeClientePdv(m_conexao, cliente), 50);
    l << QString() << QStringLiteral("Itens do Pedido:") << QString();
    const QString cab = esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + esq(QStringLiteral("Descrição"), 30) +
                        QStringLiteral("  ") + dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                        dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + dir(QStringLiteral("Qtde"), 5) +
                        QStringLiteral("  ") + dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                        dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + esq(QStringLiteral("Ref."), 20);
    l << cab << QString(cab.size(), QLatin1Char('-'));
    double soma = 0;
    for (const TLinhaPdv& x : Linhas) {
        if (x[ColCodigo].trimmed().isEmpty())
            continue;
        soma += LeNumero(x[ColQtde]) * LeNumero(x[ColPreco]);
        l << esq(x[ColCodigo], 6) + QStringLiteral("  ") + esq(x[ColDescricao], 30) + QStringLiteral("  ") +
                 dir(x[ColUnd].trimmed(), 2) + QStringLiteral("  ") + dir(x[ColGrade].left(4), 5) + QStringLiteral("  ") +
                 dir(x[ColQtde], 5) + QStringLiteral("  ") + dir(x[ColPreco], 5) + QStringLiteral("  ") +
                 dir(x[ColTotal], 10) + QLatin1Char(' ') + esq(x[ColRef], 20);
    }
    // The percentage over the lines: 0 when they sum to nothing.
    const double perc = (soma != 0 ? ArredondaCasas(2, DescontoVlr * 100 / soma) : 0) + DescontoPerc;
    l << QString();
    l << QStringLiteral("% Desconto........:") + QStringLiteral("        ") +
             dir(FFormataValorMascara(QStringLiteral("##0.00"), perc).trimmed(), 10);
    l << QStringLiteral("Desc. Configurado.:") + QStringLiteral("        ") +
             dir(m_par.Fat(QStringLiteral("PERCMAXDESC")).trimmed(), 10);
    l << QString();
    return l.join(QLatin1Char('\n'));
}

// ---- A quote's lines replayed ----------------------------------------------

TVendaPdv::TReplayOrcamento TVendaPdv::FReplayItensOrcamento(const QString& empresa, const QString& orcamento,
                                                             double taxaAumento,
                                                             const std::function<void(int ordem)>& marcaLinha)
{
    TReplayOrcamento r;
    // The lines' look-ups share one transaction instead of one each.
    TTransacao leituras(m_conexao);
    const auto itens = FAbreItensOrcamentoPdv(m_conexao, empresa, orcamento);
    TQueryBdeDbExpress& it = *itens;
    const bool formaPag = Sim(m_par.Tlm(QStringLiteral("PDVIMPORTAFORMAPAGORC")));
    const bool bloqueiaSemEstoque = Sim(m_par.Fat(QStringLiteral("BLOQIMPORCINV")));
    Opcao = TOpcao::Inclusao;
    KitsVenda.clear();
    int ordem = 0;
    for (it.First(); !it.Eof(); it.Next(), ++ordem) {
        if (marcaLinha)
            marcaLinha(ordem);
        const QString prod = it.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        if (!FProdutoCadastradoPdv(m_conexao, prod)) {
            MsgAviso(QStringLiteral("Consta um produto no orçamento e este não está no cadastro de produtos."));
            continue;
        }
        PCarregaKitOrcamento(prod, orcamento, it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), empresa);
        EstoqueRecusado = false;
        const bool ok = FReprocessaItemOrcamento(
            prod, it.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
            it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), it.FieldByName(QStringLiteral("TIPOPRECO")).AsString().trimmed(),
            it.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat(), it.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat(),
            taxaAumento);
        if (!ok) {
            const bool semEstoque = EstoqueRecusado;
            Linhas.last().Limpa();
            if (formaPag)
                r.RecusadosForma << QStringLiteral(" - ") + prod;
            if (semEstoque && bloqueiaSemEstoque)
                r.RecusadosEstoque << QStringLiteral(" - ") + prod;
        }
    }
    it.Close();
    leituras.Confirma();
    if (marcaLinha)
        marcaLinha(ordem);
    return r;
}

void TVendaPdv::PCarregaKitOrcamento(const QString& produto, const QString& orcamento, double quantidade,
                                     const QString& empresa)
{
    // The components as the quote kept them, per one kit.
    QVector<TComponenteKitPdv> componentes;
    for (const TComponenteOrcamentoPdv& k : FComponentesKitOrcamentoPdv(m_conexao, empresa, orcamento, produto)) {
        TComponenteKitPdv c;
        c.CodProd = k.CodProd;
        c.CodGrade = k.CodGrade.isEmpty() ? QStringLiteral("0000") : k.CodGrade;
        c.Quantidade = quantidade != 0 ? k.Quantidade / quantidade : 0;
        c.Preco = k.PrecoUnit;
        componentes << c;
    }
    if (!componentes.isEmpty())
        KitsVenda[produto] = componentes;
}

void TVendaPdv::PAplicaDescontosOrcamento(double descPromocao, double descontoVlr, double descontoPerc)
{
    DescontoPerc = 0;
    DescontoVlr = 0;
    DescPromocaoOrc = 0;
    FDesconto();
    if (TotalGeral > 0) {
        const double tipo = FDescontoTipoVenda();
        DescPromocaoOrc = descPromocao;
        DescontoVlr = descontoVlr;
        DescontoPerc = descontoPerc - tipo;
        if (DescPromocaoOrc > 0)
            DescontoVlr += (TotalGeral - DescPromocaoOrc) * (tipo + DescontoPerc) / 100;
    }
    PCalculaTotalGeral();
}

TDadosTroca TVendaPdv::FTrocaDoOrcamento(const QString& empresa, const QString& orcTroca) const
{
    TDadosTroca d;
    const auto itens = FAbreItensOrcamentoPdv(m_conexao, empresa, orcTroca);
    TQueryBdeDbExpress& it = *itens;
    if (it.IsEmpty())
        return d;
    double valor = 0;
    for (it.First(); !it.Eof() && d.Linhas.size() < TDadosTroca::MaxLinhas; it.Next()) {
        TLinhaTroca l;
        l.CodProd = it.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.Quantidade = it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.PrecoUnit = it.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() - it.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
        valor += l.PrecoUnit * l.Quantidade;
        d.Linhas << l;
    }
    const auto cabecalho = FAbreCabecalhoOrcamentoPdv(m_conexao, empresa, orcTroca);
    TQueryBdeDbExpress& cab = *cabecalho;
    const double perc = cab.IsEmpty() ? 0 : cab.FieldByName(QStringLiteral("DESCONTOPERC")).AsFloat();
    const double desc = cab.IsEmpty() ? 0 : cab.FieldByName(QStringLiteral("DESCONTOVALOR")).AsFloat();
    if (perc != 0 || desc != 0) {
        const double fator = valor != 0 && desc != 0 ? (perc * valor / 100 + desc) / valor : perc / 100;
        valor = 0;
        for (TLinhaTroca& l : d.Linhas) {
            l.PrecoUnit = l.PrecoUnit * (1 - fator);
            valor += l.PrecoUnit * l.Quantidade;
        }
    }
    d.Valor = valor;
    return d;
}
