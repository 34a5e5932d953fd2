// The sale's line logic: a product keyed into a line (its code, barcode,
// reference or scale label found, its stock shown, the line filled), the
// reference chooser and the weighing at the counter scale.
#include "sales/pos/VendaPdv.h"
#include "sales/pos/VendaPdvComum.h"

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
#include "core/entidades/TipoOperacao.h"
#include "core/entidades/TipoVenda.h"
#include "core/entidades/Vendedor.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

namespace {

// Upper-cases the text, then maps only the six accented capitals listed to plain letters; every
// other character passes through upper-cased. FMostraEstoqueLinha and FAbreEscolhaReferencia use
// it to compare the search key names against unaccented upper-case text.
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

} // namespace

// ---- Product processing ----------------------------------------------------

bool TVendaPdv::FBuscaProdutoGbrs(QString& codigo, QString& chave)
{
    // Runs the usual product select, using the branch prices when PRECOPORFILIAL asks for them,
    // narrowed to one reference cut to 20 characters. Returns the trimmed CODPROD of the first
    // row, or an empty string when no row matches.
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
    // Codes longer than six characters are tried as a reference or bar code. Shorter ones are
    // tried as a product code padded to six digits.
    if (codigo.size() > 6) {
        achado = porReferencia(codigo);
        const QString t = codigo.trimmed();
        // Second tries for bar codes. Twelve trimmed characters get a leading zero: "789123456789"
        // becomes "0789123456789". Fourteen or more drop the first character and keep the next 13:
        // "17891234567890" becomes "7891234567890".
        if (achado.isEmpty() && t.size() == 12)
            achado = porReferencia(QStringLiteral("0") + t.left(12));
        else if (achado.isEmpty() && t.size() >= 14)
            achado = porReferencia(t.mid(1, 13));
        if (!achado.isEmpty()) {
            chave = QStringLiteral("Referência");
            // The result is whether FMontaSqlProduto could load the product found, not merely that
            // a reference matched.
            return FMontaSqlProduto(achado);
        }
    } else {
        // "123" becomes "000123". Only the first six characters are taken before padding.
        const QString c6 = FCompletaEsquerda(codigo.left(6).trimmed(), 6, QLatin1Char('0'));
        // A short code is accepted only when the product loads and is not marked inactive. The
        // caller's code is then rewritten to the padded form.
        if (FMontaSqlProduto(c6) && P("ATIVO") != QLatin1String("N")) {
            chave = QStringLiteral("Código Produto");
            codigo = c6;
            return true;
        }
        // The product just loaded is dropped before the old-reference fallback, so an inactive
        // product does not stay loaded.
        m_produto.clear();
    }
    // Both a long code with no reference hit and a refused short code end here. The trimmed code
    // as keyed (not the padded one) is looked up as an old reference, to reach its current
    // reference.
    const QVariant atual = Valor(QStringLiteral("SELECT REFERENCIAATUAL FROM RELACIONAREFANT WHERE REFERENCIAANTIGA = :P"),
                                 {codigo.trimmed()});
    if (atual.isValid() && !atual.isNull()) {
        achado = porReferencia(atual.toString().trimmed());
        if (!achado.isEmpty()) {
            chave = QStringLiteral("Referência");
            return FMontaSqlProduto(achado);
        }
    }
    // On failure the key name is left untouched.
    return false;
}

// Resolves a grade's own bar code to its product and grade. On a miss both outputs are cleared and
// false is returned.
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

// Last gate after the line is filled. An empty code is refused silently; the other refusals show a
// warning.
bool TVendaPdv::FAceitaCodigo(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return false;
    // With loose products blocked, any code whose first character, untrimmed, is not a digit is
    // refused.
    if (Sim(m_par.Pdv(QStringLiteral("BLOQUEIAPRODUTOSAVULSOS"))) && !codigo.at(0).isDigit()) {
        MsgAviso(QStringLiteral("Não devem ser utilizados produtos avulsos nesta rotina."));
        return false;
    }
    if (Sim(m_par.Pdv(QStringLiteral("BLOQUEIAITENSSEMCUSTO")))) {
        // Only the first CompProd row of the login company is read. No row at all, or a zero cost,
        // refuses the product.
        const QVariant c = Valor(QStringLiteral("Select first 1 PrecoCusto From CompProd Where CodProd = :PCodProd And CodEmpresa = :PCodEmpresa"),
                                 {codigo.trimmed(), LoginContext().CodEmpresa});
        if (!c.isValid() || c.toDouble() == 0) {
            MsgAviso(QStringLiteral("Este produto não possui preço de custo."));
            return false;
        }
    }
    return true;
}

// Fewer than two lines can never repeat, and nothing is checked when repeated products are
// allowed. The current line's code is compared exactly, untrimmed. Its grade is normalised by
// GradeCodigo and compared with the first four characters of each other line's grade. The current
// index Linha is skipped.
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

// Whole-sale check, skipped while items are being imported. The first duplicated code found moves
// the cursor to the later line of the pair. At that point no earlier line had a match, so b is
// always past a.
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
    // Matched case-insensitively against the server's duplicate-key wording. Used by
    // FGravaEmTransacaoPropria to treat "row already there" as success.
    return texto.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive) ||
           texto.contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive);
}
} // namespace

// Writes one statement committed on its own, and swallows duplicate-key errors. Without an open
// transaction it runs in a TTransacao of its own, with the parameters set by position. Inside the
// caller's transaction it clones the Qt connection, so that transaction is neither committed nor
// rolled back here. Any other error is rethrown.
void FGravaEmTransacaoPropria(TConexao* conexao, const QString& sql, const QVariantList& p)
{
    if (!conexao->InTransaction()) {
        TTransacao t(conexao);
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        // Values are bound by index. p must list one value per parameter, in the order the
        // parameters appear in the text.
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        try {
            q.ExecSQL();
            t.Confirma();
        } catch (const EDatabaseError& e) {
            // Both the server's text and the exception's own message are checked, since either may
            // carry the duplicate-key wording.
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
        // The handle lives in an inner block so it is destroyed before removeDatabase. Qt expects
        // no live QSqlDatabase copies when a connection name is removed.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao->Db(), nome);
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            db.transaction();
            QSqlQuery q(db);
            // Every ":name" becomes "?" and the values are bound positionally. A name used twice
            // needs its value twice in p, which is why CriaCompProd passes E2, P2 and G2.
            q.prepare(QString(sql).replace(QRegularExpression(QStringLiteral(":[A-Za-z0-9_]+")), QStringLiteral("?")));
            for (const QVariant& v : p)
                q.addBindValue(v);
            if (q.exec()) {
                db.commit();
            } else {
                db.rollback();
                // A duplicate key leaves erro empty, so the call ends as a success.
                if (!FChaveRepetida(q.lastError().text()))
                    erro = q.lastError().text();
            }
            db.close();
        }
    }
    // The fixed connection name is freed on every call, so the next call can clone under it again.
    // Open or execution errors are thrown only after this cleanup.
    QSqlDatabase::removeDatabase(nome);
    if (!erro.isEmpty())
        throw EDatabaseError(FMensagemErroBanco(erro));
}

void TVendaPdv::CriaCompProd(const QString& codigo, const QString& grade)
{
    EsqueceTecla();
    // Inserts a zero stock, zero cost CompProd row only when none exists for the login company,
    // product and grade. The select from RDB$DATABASE with "not exists" makes a repeated call
    // write nothing. The casts give the parameters a definite type.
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
    // The grade is normalised to its last four characters, left-padded with zeros: "12" becomes
    // "0012", "000123" becomes "0123".
    const QString g = FCompletaEsquerda(grade.trimmed().right(4), 4, QLatin1Char('0'));
    // The 0x1f separator keeps "1"+"23" and "12"+"3" apart in the cache. m_compChave joins the
    // parts without one, and FEstoqueDisponivel compares against it.
    const QString chave = empresa + QChar(0x1f) + codigo + QChar(0x1f) + g;
    m_compChave = empresa + codigo + g;
    // While m_escopoTecla is positive, lookups are cached per key. A cached empty map means "no
    // row", and false is returned without querying.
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
    // Counted only when BAIXAESTGRVPDV is on. EstBaixado is keyed "code;grade", and a missing key
    // counts as 0.
    if (!Sim(m_par.Tlm(QStringLiteral("BAIXAESTGRVPDV"))))
        return 0;
    return EstBaixado.value(codigo + QLatin1Char(';') + grade, 0);
}

double TVendaPdv::FQtdeReservadaOrcamento(const QString& orcamento, const QString& codigo, const QString& grade)
{
    if (orcamento.trimmed().isEmpty())
        return 0;
    // Quantity reserved by the given budget for this product and grade in the login company. An
    // empty budget, or no row (an invalid QVariant), gives 0.
    return Valor(QStringLiteral("Select Coalesce(ReservasI.Quantidade,0) As Quantidade From ReservasI Inner Join ReservasC on "
                                "(ReservasC.CodEmpresa = ReservasI.CodEmpresa And ReservasC.CodReserva = ReservasI.CodReserva "
                                "And ReservasC.CodOrc = :CodOrc And ReservasC.CodEmpresa = :CodEmpresa) Where "
                                "ReservasI.CodProd = :CodProd And ReservasI.CodGrade = :CodGrade"),
                 {orcamento.trimmed(), LoginContext().CodEmpresa, codigo.trimmed(), grade.trimmed()})
        .toDouble();
}

double TVendaPdv::FQtdeReservadaOutros()
{
    // Blocked quantity minus what this sale's own budget reserved, so only other customers'
    // reservations count. With QUANTBLOQUEADA 10 and 4 reserved by the budget, the result is 6. It
    // reads m_compProd, so that row must already be the product's. An imported reservation, or
    // USARESERVA "N", gives 0.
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
    // CompProd is reopened only when the loaded row belongs to another company, product or grade,
    // or when nothing is loaded.
    if (m_compChave != LoginContext().CodEmpresa + codigo + grade || m_compProd.isEmpty())
        PAbreCompProd(LoginContext().CodEmpresa, codigo, grade);
    TLinhaEstoque linha;
    linha.Estoque = m_compProd.value(QStringLiteral("ESTOQUE")).toDouble();
    linha.QuantBloqueada = m_compProd.value(QStringLiteral("QUANTBLOQUEADA")).toDouble();
    linha.EstoqueDisponivel = m_compProd.value(QStringLiteral("ESTOQUEDISPONIVEL")).toDouble();
    // With stock in transit enabled, neither the quantity already taken out nor other customers'
    // reservations is passed on as a deduction.
    const bool transito = Sim(m_par.Tlm(QStringLiteral("ESTOQUEEMTRANSITO")));
    return FEstoqueDisponivelParaVenda(linha, transito, transito ? 0 : FQtdeJaBaixada(codigo, grade),
                                       transito ? 0 : FQtdeReservadaOutros());
}

void TVendaPdv::PExibeEstoqueProd()
{
    // A kit shows the stock computed from its components instead of its own CompProd row.
    if (ProdutoCarregado() && FTemKit(P("CODPROD"))) {
        TextoEstoque = FmtQuant(FCalculaEstoqueKit(P("CODPROD")));
        return;
    }
    // Product and grade come from the CompProd row in m_compProd, so PAbreCompProd must have run
    // for the line first.
    const QString cod = m_compProd.value(QStringLiteral("CODPROD")).toString().trimmed();
    const QString g = m_compProd.value(QStringLiteral("CODGRADE")).toString().trimmed();
    TextoEstoque = FmtQuant(FEstoqueDisponivel(cod, g));
    const double disp = m_compProd.value(QStringLiteral("ESTOQUEDISPONIVEL")).toDouble();
    // The raw ESTOQUEDISPONIVEL is appended in brackets only when it is non-zero and differs from
    // ESTOQUE.
    if (disp != 0 && disp != m_compProd.value(QStringLiteral("ESTOQUE")).toDouble())
        TextoEstoque += QStringLiteral("(") + FmtQuant(disp) + QStringLiteral(" disp.)");
}

// True means the stock must be validated. Without VALIDAESTPORGRUPO, or for a product not found,
// it is always true.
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
    // A row with subgroup "ZZZ" exempts the whole group. Otherwise only the exact group and
    // subgroup pair is exempt.
    return !ExisteLinha(sql, {grupo, QStringLiteral("ZZZ")}) && !ExisteLinha(sql, {grupo, sub});
}

bool TVendaPdv::FProntaEntrega()
{
    // Ready delivery needs the save-only button and the customer-order field visible, with a
    // customer order filled in. The salesperson's flag then decides.
    if (!Cab.BtSoGravaVisivel || !Cab.PedidoClienteVisivel || Cab.PedidoCliente.trimmed().isEmpty())
        return false;
    return Sim(Valor(Entidades::Vendedor::SqlMudaPrecoPdvPorCodVendedor(), {Cab.CodVendedor.trimmed()})
                   .toString()
                   .trimmed());
}

// A line above the current one with the same code and grade lends its price, so one product keeps
// one price in the sale. Lines below are not looked at.
double TVendaPdv::FPrecoProduto()
{
    const TLinhaPdv& l = Atual();
    for (int i = 0; i < Linha; ++i)
        if (Linhas[i][ColCodigo] == l[ColCodigo] && Linhas[i][ColGrade].left(4) == l[ColGrade].left(4))
            return LeNumero(Linhas[i][ColPreco]);
    double preco = PF("PRECO");
    const QString tv = Cab.CodTVenda.trimmed();
    if (!tv.isEmpty()) {
        // The sale type, padded to four digits, chooses the price column. 1 and 4 use PRECO, 2
        // PRECO2, 3 PRECO3 and 5 PRECO4. Any other value gives 0, and no row keeps PRECO.
        const QVariant usar = Valor(Entidades::TipoVenda::SqlUsarPrecoPorCodTvenda(),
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
        // When the sale type is informed and the PDV may not change prices, its percentage is
        // added on top: 50.00 with 10 becomes 55.00.
        if (Sim(m_par.Fat(QStringLiteral("INFTVENDA"))) && m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
            preco *= 1 + Valor(Entidades::TipoVenda::SqlAcrescimoPercPorCodTvenda(),
                               {FCompletaEsquerda(tv, 4, QLatin1Char('0'))})
                                 .toDouble() / 100;
    }
    return preco;
}

double TVendaPdv::FEstoqueBaixado(const QString& codigo, const QString& grade)
{
    // Both a present and an enabled BAIXAESTOQUENFAUTO are needed, and the header's operation must
    // exist in CDOPERC. Otherwise 0.
    if (!m_par.TlmTem(QStringLiteral("BAIXAESTOQUENFAUTO")) || !Sim(m_par.Tlm(QStringLiteral("BAIXAESTOQUENFAUTO"))))
        return 0;
    if (!ExisteLinha(QStringLiteral("select 1 from CDOPERC where CODOPER = :P"), {Cab.CodOper.trimmed()}))
        return 0;
    GarantaProduto(codigo);
    // The GRADE flag at 0 or below, or equal to 2, makes the movement be looked up under grade
    // "0000".
    const QString g = (PF("GRADE") <= 0 || PF("GRADE") == 2) ? QStringLiteral("0000") : grade;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select TPOPERACAO, DEVVENDA from CDOPERC where CODOPER = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(Cab.CodOper.trimmed());
    q.Open();
    // DEVVENDA may be missing from the table. FindField then gives null, and only TPOPERACAO
    // decides.
    TField* dev = q.DataSet()->FindField(QStringLiteral("DEVVENDA"));
    const bool saida = q.FieldByName(QStringLiteral("TPOPERACAO")).AsString().trimmed() == QLatin1String("A") ||
                       (dev && dev->AsString().trimmed() == QLatin1String("S"));
    // Operation "A", or a sales return, reads movement type "06"; everything else reads "51".
    const QString tipo = saida ? QStringLiteral("06") : QStringLiteral("51");
    // The order number is padded to eight digits and cut to its last eight. No movement gives 0.
    return Valor(QStringLiteral("select Quantidade from MvGeral where CodEmpresa = :PCodEmpresa and Documento = :PCodPedido "
                                "and TipoMov = :PTipoMov and CodProd = :PCodProd and CodGrade = :PCodGrade"),
                 {LoginContext().CodEmpresa, FCompletaEsquerda(Cab.CodPedido.trimmed(), 8, QLatin1Char('0')).right(8), tipo,
                  codigo, g})
        .toDouble();
}

QString TVendaPdv::FDescricaoPrdNCad(const QString& empresa, const QString& tipo, const QString& pedido, const QString& produto)
{
    TQueryBdeDbExpress q(m_conexao);
    // Joins the three lines and the free description with CRLF. A failing query or no row gives an
    // empty string instead of an error.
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
    // Only sales made from a reserved budget are checked. The budget's company falls back to the
    // login company when blank.
    if (!VendaDeOrcamento || CodOrcReservado.trimmed().isEmpty())
        return false;
    return ExisteLinha(QStringLiteral("select first 1 1 from ORCITEM where CODEMPRESA = :E and CODORC = :O and CODPROD = :P"),
                       {EmpresaOrcReservado.trimmed().isEmpty() ? LoginContext().CodEmpresa : EmpresaOrcReservado.trimmed(),
                        CodOrcReservado.trimmed(), codigo.trimmed()});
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
    // A product is a kit when it appears as CODKIT in KITPADRAO.
    return ExisteLinha(QStringLiteral("select first 1 CODKIT from KITPADRAO where CODKIT = :P"), {codigo.trimmed()});
}

void TVendaPdv::PCarregaKit(const QString& codigo)
{
    const QString kit = codigo.trimmed();
    // Loose lines carry no kit.
    if (kit.isEmpty() || LinhaLoose(kit))
        return;
    // A kit keyed again keeps the components it has in this sale.
    QVector<TComponenteKitPdv> componentes = FComponentesKit(kit);
    // A product with no components leaves KitsVenda unchanged.
    if (componentes.isEmpty())
        return;
    // The editing callback runs only with ALTERACOMPONENTESKIT on and a handler set. It also runs
    // for a kit already in KitsVenda, on the components it keeps.
    if (Sim(m_par.Pdv(QStringLiteral("ALTERACOMPONENTESKIT"))) && AlteraComponentesKit)
        componentes = AlteraComponentesKit(kit, componentes);
    KitsVenda[kit] = componentes;
}

QVector<TComponenteKitPdv> TVendaPdv::FComponentesKit(const QString& codigo)
{
    // Components already in the sale win over KITPADRAO.
    if (KitsVenda.contains(codigo.trimmed()))
        return KitsVenda.value(codigo.trimmed());
    const int precoKit = m_par.Pdv(QStringLiteral("PRECOKIT")).toInt();
    // PRECOKIT 2 to 4 selects P.PRECO2 to P.PRECO4, and any other value selects P.PRECO. The
    // column name comes only from that integer range.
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
    // The size check uses the untrimmed text. "45" becomes "000045".
    if (l[ColCodigo].size() <= 6 && !l[ColCodigo].trimmed().isEmpty())
        l[ColCodigo] = FCompletaEsquerda(l[ColCodigo].trimmed(), 6, QLatin1Char('0'));
    PIdentificaTipoPreco();
    if (l[ColCodigo].trimmed().isEmpty())
        return false;
    TCodigoDigitado d;
    d.Codigo = l[ColCodigo].trimmed();
    d.Digitado = d.Codigo;
    d.AvisaEstoque = AvisaEstoque;
    // Both flags are reset before the lookup. FBuscaProdutoBalanca, the weighing and the scale
    // label set them again for this code only.
    CodBarraBalanca = false;
    PesagemFalhou = false;
    // From here the steps run in a fixed order: locate or handle the miss, accept the product,
    // take the operation type, check stock, set the price, validate, maybe open the chooser, fill
    // the line, complete the grade, and give the final acceptance. Each false leaves the line as
    // the failing step cleared it.
    if (!FLocalizaCodigoDigitado(d) && !FTrataCodigoNaoAchado(l, d))
        return false;
    if (!FAceitaProdutoAchado(l, RecarregaProduto))
        return false;
    d.TpOper =
        Valor(Entidades::TipoOperacao::SqlTpOperacaoPorCodOper(), {Cab.CodOper.trimmed()}).toString().trimmed();
    if (!FMostraEstoqueLinha(l, d, true))
        return false;
    // The price is filled either when asked or when the PDV may not change prices.
    if (PreenchePreco || m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        PPreenchePreco();
    PPrecoDoProdutoRepetido(l);
    if (!FValidaProdutoDaLinha(l, d.TpOper))
        return false;
    // An open chooser returns false while the line waits. FEscolheReferencia re-enters this method
    // with the product picked.
    if (FAbreEscolhaReferencia(d))
        return false;
    PPreencheLinhaProduto(l, d);
    if (d.GradeDoCodigo && !FCompletaGradeDoCodigo())
        return false;
    // The final check sees the CODPROD written by FAceitaProdutoAchado, not the text as keyed.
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
    // m_codigoEscolhido is cleared once used, so the next code goes through the normal searches.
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
        // Every product the search returned is kept in order for the reference chooser. The first
        // one is then loaded.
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
    // With grades, a miss may still be a grade's bar code, or six product characters followed by a
    // grade. "0001230015" gives product "000123" and grade "0015". True even when no grade part
    // follows.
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
    // Without grades the line is always refused. The code is padded only to pick the message:
    // inactive, blocked for sale, or not registered.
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
    // With RecarregaProduto set, the line's first six characters are reloaded when they differ
    // from the loaded product.
    if (RecarregaProduto && l[ColCodigo].left(6) != P("CODPROD"))
        FMontaSqlProduto(l[ColCodigo].left(6).trimmed());
    PCarregaKit(P("CODPROD"));
    const QString combustivel = LoginContext().GrupoCombustivel.trimmed();
    if (!combustivel.isEmpty() && P("CODGRUPO") == combustivel) {
        MsgAviso(QStringLiteral("Para esta operação só podem ser lançado produtos que não sejam do grupo de combustíveis."));
        l[ColCodigo].clear();
        return false;
    }
    // The line's code becomes the loaded CODPROD, whatever key found it.
    l[ColCodigo] = P("CODPROD");
    // A GRADE flag below 1 means no grades, so GradePadrao is used.
    if (PF("GRADE") < 1)
        l[ColGrade] = QString::fromUtf8(GradePadrao);
    // An inactive product is refused unless its code contains both 'P' and 'S'.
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
    // Without a grade there is no CompProd row to show yet.
    if (l[ColGrade].isEmpty())
        return true;
    const QString g = GradeEstoque(l[ColGrade]);
    // A missing CompProd row is created with zero stock and opened again, so later reads find it.
    // The stock shown is 0.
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
    // No check when checks on typing are off, or for a product whose stock is taken through
    // CODPRODBAIXA. Also skipped for loose lines, services without serial control and operation
    // "A".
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
    // Zero stock refuses the line only when the product was found by its code. Found by reference
    // or label, or in a ready-delivery sale, or in an exempt group, it passes.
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
    // Only the first line with the same code (and, with grades, the same grade) is looked at.
    // Linhas includes the current line, so it may find itself first and lend nothing new. A zero
    // price is not copied.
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
    // A service is accepted only for operation types "1", "A" and "4".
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
    // The chooser opens only when a search by reference returned several products and GRIDREFREP
    // is on. The search's first key must also be the reference, and a handler must be set.
    if (SemAcento(d.Chave) == QLatin1String("REFERENCIA") && d.Encontrados.size() > 1 &&
        Sim(m_par.Pesq(QStringLiteral("GRIDREFREP"))) && SemAcento(m_par.Pesq(QStringLiteral("CHAVE1")).trimmed()) == QLatin1String("REFERENCIA") &&
        MostraReferencias) {
        const QVector<QStringList> linhas = FLinhasReferencia(d.Encontrados);
        // FLinhasReferencia drops inactive, blocked and missing products. If none is left, no
        // chooser opens and the line proceeds with the first product.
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
    // A loose line keeps a description the user already typed.
    if (!(LinhaLoose(l[ColCodigo]) && !l[ColDescricao].trimmed().isEmpty()))
        l[ColDescricao] = P("DESCRICAO");
    l[ColRef] = P("REFERENCIA");
    // PrecoLinha takes the price read before a zero price is reformatted.
    PrecoLinha = p;
    if (!l[ColPreco].isEmpty() && LeNumero(l[ColPreco]) == 0)
        l[ColPreco] = FmtPreco(0);
    l[ColUnd] = P("UNIDADESAIDA");
    if (l[ColQtde] == FmtQuant(0) || l[ColQtde].trimmed().isEmpty())
        l[ColQtde] = FmtQuant(1);
    // QtdeLinha starts at 1. The counter scale and then a scale label may replace it, in that
    // order.
    QtdeLinha = 1;
    PPesaProduto();
    if (CodBarraBalanca)
        PAplicaEtiquetaBalanca(d.Digitado);
    // The stock is shown again without checks, for the grade the line now has.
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
    // EnterGrade and EnterQtde may move to another row. r detects that, and the rest is abandoned.
    const int r = Linha;
    Atual()[ColCodigo] = P("CODPROD");
    Coluna = ColGrade;
    EnterGrade();
    if (Linha != r)
        return false;
    Coluna = ColQtde;
    // CompletandoAutomatico is set only around EnterQtde.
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
        // One query is reused; closing it first lets each code be bound and reopened.
        q.Close();
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(cod);
        q.Open();
        auto t = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
        if (q.IsEmpty() || t("ATIVO") == QLatin1String("N") || t("PRODBLOQUEADO") == QLatin1String("S"))
            continue;
        const QVariant estoque = q.FieldByName(QStringLiteral("ESTOQUE")).Value();
        // Stock of grade "0000" plus what this order already took out, printed with up to 15
        // significant digits and a decimal comma: 12.5 becomes "12,5". A null stock prints "0".
        const QString textoEstoque =
            estoque.isValid() && !estoque.isNull()
                ? QString::number(estoque.toDouble() + FEstoqueBaixado(cod, QStringLiteral("0000")), 'g', 15)
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                : QStringLiteral("0");
        // Eleven columns in this order; the product code is the ninth.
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
    // The pick goes through m_codigoEscolhido, so FLocalizaCodigoDigitado loads it directly under
    // the product-code key. The chooser is not reopened, and a stock refusal applies as for a
    // keyed code.
    m_codigoEscolhido = codProd;
    FMontaSqlProduto(codProd);
    // The price is filled, no stock warning is shown, and the product is reloaded. On success the
    // cursor goes to the quantity.
    if (!FProcCodProd(true, false, true))
        return false;
    Coluna = ColQtde;
    return true;
}

// ---- Weighed products ------------------------------------------------------

bool TVendaPdv::FBuscaProdutoBalanca(const QString& codigo)
{
    TLayoutEtiquetaBalanca layout;
    layout.Prefixo = m_par.MPdv(QStringLiteral("IDENBALANCACODBARRA")).trimmed();
    layout.DigsRef = m_par.MPdv(QStringLiteral("DIGSREFCODBARRA")).toInt();
    // Only codes matching the configured prefix and reference length are taken as scale labels.
    if (!FEhEtiquetaBalanca(codigo, layout))
        return false;
    // The reference cut from the label is matched with LIKE. Of several products, the lowest
    // CODPROD wins.
    const QVariant cod = Valor(QStringLiteral("select first 1 CODPROD from PRODUTO where REFERENCIA like :PReferencia order "
                                              "by CODPROD"),
                               {FReferenciaEtiquetaBalanca(codigo, layout)});
    if (!cod.isValid() || cod.isNull() || !FMontaSqlProduto(cod.toString().trimmed()))
        return false;
    // CodBarraBalanca makes PPreencheLinhaProduto apply the label and PPesaProduto skip the
    // counter scale.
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
    // The price on the line before the label is read is passed to the label calculation, with the
    // product's unit.
    const TLinhaEtiquetaBalanca r = FCalculaEtiquetaBalanca(codigo, layout, preco, P("UNIDADESAIDA"));
    if (!r.Lida) {
        // Never a silent 1: the user keys the quantity.
        PesagemFalhou = true;
        MsgAviso(QStringLiteral("Não foi possível ler o peso ou o valor da etiqueta da balança.\rInforme a quantidade."));
    }
    // For any label type other than "P", the value on the label becomes the line's price.
    if (layout.Tipo != QLatin1String("P") && r.Lida)
        PrecoLinha = r.Valor;
    // Quantity 1 when unread, with PesagemFalhou set. The line's price is rewritten formatted.
    QtdeLinha = r.Lida ? r.Quantidade : 1;
    l[ColQtde] = FmtQuant(QtdeLinha);
    l[ColPreco] = FmtPreco(preco);
}

void TVendaPdv::PPesaProduto()
{
    // Only scale model "1" weighs, and never a product already read from a scale label.
    if (m_par.Fat(QStringLiteral("MODELOBALANCAPDV")).trimmed() != QLatin1String("1") || CodBarraBalanca)
        return;
    // The unit must be exactly "KG" ("kg" or "KG " are not weighed).
    if (m_produto.value(QStringLiteral("UNIDADESAIDA")).toString() != QLatin1String("KG"))
        return;
    double peso = 0;
    QString motivo;
    // Without Perguntas the weighing counts as failed.
    const bool pesou = Perguntas ? Perguntas->FLePesoBalanca(m_par.Tlm(QStringLiteral("TIPOBALANCA")).toInt(),
                                                             m_par.Tlm(QStringLiteral("PORTABALANCA")).toInt(), peso, motivo)
                                 : false;
    if (!pesou) {
        // The line waits in Qtde for the weight typed by hand.
        PesagemFalhou = true;
        MsgAviso(QStringLiteral("Balança não se encontra configurada corretamente.\r") + motivo);
        return;
    }
    // The weight goes through FmtQuant and back, so QtdeLinha equals the text shown in the line.
    QtdeLinha = LeNumero(FmtQuant(peso));
    Atual()[ColQtde] = FmtQuant(QtdeLinha);
}
