/*
 * Validation and lookup rules behind the point-of-sale order header. Most FChecaX functions pad
 * the typed text with zeros to the code's width, look the code up, and return the normalized code,
 * the name to show and, when rejected, the message in Recusa. Flags such as LimpaNome, Aviso or
 * SemCadastro tell the screen what else to do. FFaltaCabecalhoPdv checks the header fields in a
 * fixed order and reports only the first one missing. Lookups run through TQueryBdeDbExpress with
 * bound parameters or through entity and query helpers.
 */
#include "sales/pos/CabecalhoVendaPdv.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/TipoOperacao.h"
#include "core/entidades/TipoVenda.h"
#include "core/entidades/Transportadora.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

namespace {
QString Falta(const QString& campo, const QString& pedido)
{
    return QStringLiteral("Atenção!\rO Campo \"") + campo +
           QStringLiteral("\" não pode ficar em branco. O pedido não poderá ser finalizado sem que todos os campos do "
                          "cabeçalho estejam corretamente preenchidos.\rFavor informar ") +
           pedido;
}
} // namespace

TFaltaCabecalhoPdv FFaltaCabecalhoPdv(bool validaCabec, bool pedirSegundoNumero, const TCabecalhoTelaPdv& c,
                                      const std::function<bool()>& checaPrazo)
{
    using C = TCampoCabecalhoPdv;
    // With header validation off, nothing is reported as missing.
    if (!validaCabec)
        return {};
    // The order of these checks decides which field is reported first: second number, sale type,
    // salesman, client, term, carrier. Hidden fields are skipped, and the term is checked only
    // while it is enabled.
    if (pedirSegundoNumero && c.SegundoNumero.Vazio())
        return {C::SegundoNumero, Falta(QStringLiteral("2º número de Venda"), QStringLiteral("o 2º número do PDV."))};
    if (c.TipoVenda.Visivel && c.TipoVenda.Vazio())
        return {C::TipoVenda, Falta(QStringLiteral("Tipo de Venda"), QStringLiteral("o Tipo de Venda do PDV."))};
    if (c.Vendedor.Visivel && c.Vendedor.Vazio())
        return {C::Vendedor, Falta(QStringLiteral("Vendedor"), QStringLiteral("o Vendedor do PDV."))};
    if (c.Cliente.Visivel && c.Cliente.Vazio())
        return {C::Cliente, Falta(QStringLiteral("Cliente"), QStringLiteral("o Cliente do PDV."))};
    if (c.Prazo.Habilitado) {
        if (c.Prazo.Vazio())
            return {C::Prazo, Falta(QStringLiteral("Prazo de Pagamento"), QStringLiteral("o prazo do PDV."))};
        // A failing checaPrazo reports the term field with an empty message.
        if (checaPrazo && !checaPrazo())
            return {C::Prazo, QString()};
    }
    if (c.Transportadora.Visivel && c.Transportadora.Vazio())
        return {C::Transportadora, Falta(QStringLiteral("Transportadora"), QStringLiteral("a Transportadora do PDV."))};
    return {};
}

bool FListaTemCodigo(const QString& lista, const QString& codigo)
{
    // Codes may be separated by any run of non-alphanumeric characters, so "001;003 005" splits
    // into 001, 003 and 005.
    static const QRegularExpression separador(QStringLiteral("[^0-9A-Za-z]+"));
    QStringList codigos;
    if (lista.contains(separador)) {
        codigos = lista.split(separador, Qt::SkipEmptyParts);
    } else {
        // With no separator, the list is cut into pieces the code's length: "001003005" with "003"
        // gives 001, 003 and 005. A shorter trailing piece is dropped.
        for (int i = 0; i + codigo.size() <= lista.size(); i += int(codigo.size()))
            codigos << lista.mid(i, codigo.size());
    }
    for (const QString& c : codigos)
        if (c.trimmed() == codigo)
            return true;
    return false;
}

TPrazoVendaPdv FChecaPrazoVendaPdv(TConexao* c, const QString& cod, const QString& tipo, const QString& cliente,
                                   bool semDescontoPrazo)
{
    TPrazoVendaPdv r;
    const QVariant nome = Entidades::CondicaoPagamento::DescricaoValor(c, cod);
    // An invalid QVariant means the payment condition does not exist.
    if (!nome.isValid()) {
        r.Recusa = QStringLiteral("Código não cadastrado.");
        return r;
    }
    // A cash-only sale type refuses any term whose seven Prazo days add up to more than zero. An
    // empty sale type skips this rule.
    if (!tipo.isEmpty() &&
        Entidades::TipoVenda::VendaAVista(c, tipo).trimmed() ==
            QLatin1String("S") &&
        FPrimeiroValor(c,
                       QStringLiteral("Select (coalesce(Prazo1,0) + coalesce(Prazo2,0) + coalesce(Prazo3,0) + "
                                      "coalesce(Prazo4,0) + coalesce(Prazo5,0) + coalesce(Prazo6,0) + coalesce(Prazo7,0)) As "
                                      "Prazo From CondPag Where CodPrazo = :P1"),
                       {cod})
                .toDouble() != 0) {
        r.Recusa = QStringLiteral("O tipo de venda usado só permite vendas à vista.");
        return r;
    }
    r.Nome = nome.toString().trimmed();
    // An empty list, or no client, leaves every term allowed.
    const QString liberados =
        cliente.isEmpty()
            ? QString()
            : Entidades::Cliente::PrazoPgtoLiberado(c, cliente)
                  .trimmed();
    if (!liberados.isEmpty() && !FListaTemCodigo(liberados, cod)) {
        r.Recusa = QStringLiteral("Operação cancelada.\rO prazo informado não consta no cadastro deste cliente.");
        return r;
    }
    TQueryBdeDbExpress p(c);
    p.SQL().SetText(QStringLiteral("select first 1 DESCVENDAVISTA, DESCVENDAPRAZO from PARAFAT"));
    p.Open();
    const double vista = p.IsEmpty() ? 0 : p.FieldByName(QStringLiteral("DESCVENDAVISTA")).AsFloat();
    const double aPrazo = p.IsEmpty() ? 0 : p.FieldByName(QStringLiteral("DESCVENDAPRAZO")).AsFloat();
    // Code "000" takes the cash discount and any other code takes the term discount. With
    // DESCVENDAVISTA 3 and DESCVENDAPRAZO 0, code "030" still sets DefineDesconto, with 0%.
    // semDescontoPrazo suppresses both.
    if ((vista > 0 || aPrazo > 0) && !semDescontoPrazo) {
        r.DefineDesconto = true;
        r.DescontoPerc = cod == QLatin1String("000") ? vista : aPrazo;
    }
    return r;
}

bool FOperacaoSemEstoquePdv(TConexao* c, const QString& codOper)
{
    // Only "N" counts as an operation that leaves stock untouched; an empty or any other value
    // does not.
    return Entidades::TipoOperacao::AtualEst(c, codOper.trimmed())
               .trimmed() == QLatin1String("N");
}

TClienteVendaPdv FClienteVendaPdv(TConexao* c, const QString& codCliente)
{
    TClienteVendaPdv r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select ATIVO, CLIBLOQUEADO, NOME, CODPRAZO, CODTRANSPT, CODVENDEND1, CODTVENDA, DT_VALCAD, "
                                   "OBSERVACAO from CLIENTE where CODCLIENTE = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    if (q.IsEmpty())
        return r;
    const auto t = [&q](const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
    r.Encontrado = true;
    // ATIVO counts as active unless it is "N", so empty counts too. CLIBLOQUEADO blocks only when
    // it is "S".
    r.Ativo = t("ATIVO") != QLatin1String("N");
    r.Bloqueado = t("CLIBLOQUEADO") == QLatin1String("S");
    r.Nome = t("NOME");
    r.CodPrazo = t("CODPRAZO");
    r.CodTranspt = t("CODTRANSPT");
    r.CodVendedor = t("CODVENDEND1");
    r.CodTVenda = t("CODTVENDA");
    r.ValidadeCadastro = q.FieldByName(QStringLiteral("DT_VALCAD")).AsDate();
    r.Observacao = q.FieldByName(QStringLiteral("OBSERVACAO")).AsString().trimmed();
    return r;
}

TVendedorVendaPdv FVendedorVendaPdv(TConexao* c, const QString& cod, bool filtra, const QString& empresa)
{
    TVendedorVendaPdv r;
    TQueryBdeDbExpress q(c);
    // A null Ativo counts as active. When filtering, salesmen with no branch are admitted
    // alongside those of the given branch.
    QString sql = QStringLiteral("Select NOME, COMISSAO From Vendend Where CodVendedor = :P And (Ativo = 'S' Or Ativo Is Null)");
    if (filtra)
        sql += QStringLiteral(" And ((CodEmpresa = '') Or (CodEmpresa Is Null) Or (CodEmpresa = :E))");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("P")).SetAsString(cod);
    if (filtra)
        q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    r.Comissao = q.FieldByName(QStringLiteral("COMISSAO")).AsString();
    return r;
}

QString FRecusaVendedorDoClientePdv(TConexao* c, const QString& codVendedor, const QString& codCliente, bool filtra,
                                    const QString& empresa)
{
    // The code is padded to 4 digits, so "12" is looked up as "0012". With the filter off there is
    // never a refusal.
    if (!filtra || FVendedorVendaPdv(c, ZeroEsquerda(codVendedor.trimmed(), 4), true, empresa).Encontrado)
        return {};
    return QStringLiteral("Vendedor relacionado no cadastro do cliente ") + codCliente +
           QStringLiteral(", não pertence a está filial.");
}

TOperacaoVendaPdv FOperacaoVendaPdv(TConexao* c, const QString& cod)
{
    TOperacaoVendaPdv r;
    TQueryBdeDbExpress q(c);
    // Operations follow the same rule as salesmen: inactive ones are not found, and a null Ativo
    // counts as active.
    q.SQL().SetText(QStringLiteral("Select DESCRICAO, TPOPERACAO From CdOperc Where CodOper = :P And (Ativo = 'S' Or Ativo Is "
                                   "Null)"));
    q.ParamByName(QStringLiteral("P")).SetAsString(cod);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    r.Tipo = q.FieldByName(QStringLiteral("TPOPERACAO")).AsString().trimmed();
    return r;
}

QVariant FNomeTransportadoraPdv(TConexao* c, const QString& cod)
{
    return Entidades::Transportadora::NomeValor(c, cod);
}

bool FVendedorMesmoDocumentoClientePdv(TConexao* c, const QString& vendedor, const QString& cliente)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select MUDAPRECOPDV, CGCCPF from VENDEND where CODVENDEDOR = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(vendedor);
    q.Open();
    // Only salesmen allowed to change prices at the point of sale (MUDAPRECOPDV "S") are compared;
    // any other salesman answers false.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("MUDAPRECOPDV")).AsString().trimmed() != QLatin1String("S"))
        return false;
    // A walk-in customer and a salesman without document are not the same
    // person: only two filled documents with the same digits count.
    const QString docVendedor = FSoNumeros(q.FieldByName(QStringLiteral("CGCCPF")).AsString());
    if (docVendedor.isEmpty())
        return false;
    return FSoNumeros(FPrimeiroTexto(c, QStringLiteral("select CGCCPF from CLIENTE where CODCLIENTE = :P1"), {cliente})) ==
           docVendedor;
}

TVendedorChecadoPdv FChecaVendedorPdv(TConexao* c, const QString& texto, bool filtraEmpresa, const QString& empresa)
{
    TVendedorChecadoPdv r;
    // The code is padded to 4 digits before the lookup, and the padded code is returned even when
    // refused.
    r.Codigo = ZeroEsquerda(texto.trimmed(), 4);
    const TVendedorVendaPdv vend = FVendedorVendaPdv(c, r.Codigo, filtraEmpresa, empresa);
    if (!vend.Encontrado) {
        r.Recusa = QStringLiteral("Código não cadastrado.");
        return r;
    }
    r.Nome = vend.Nome;
    r.Comissao = vend.Comissao;
    return r;
}

QString FRecusaComissaoPdv(double valor, bool segundo)
{
    // The limits themselves, 0 and 100, are accepted.
    if (valor < 0)
        return segundo ? QStringLiteral("A Comissão do segundo vendedor não pode ser menor que zero.")
                       : QStringLiteral("Comissão não pode ser menor que zero.");
    if (valor > 100)
        return segundo ? QStringLiteral("A Comissão do segundo vendedor não pode ser maior que 100%.")
                       : QStringLiteral("Comissão não pode ser maior que 100%.");
    return {};
}

TClienteChecadoPdv FChecaClienteVendaPdvCab(TConexao* c, const QString& texto, const QDate& movimento, bool vendeBloqueado)
{
    TClienteChecadoPdv r;
    // A code padded to 8 digits. "00000000" with no active record means a sale without a
    // registered client: SemCadastro is set and nothing is refused.
    r.Codigo = ZeroEsquerda(texto.trimmed(), 8);
    r.Cliente = FClienteVendaPdv(c, r.Codigo);
    const TClienteVendaPdv& cli = r.Cliente;
    if (!cli.Encontrado || !cli.Ativo) {
        if (r.Codigo == QLatin1String("00000000"))
            r.SemCadastro = true;
        else
            r.Recusa = QStringLiteral("Cliente não cadastrado.");
        return r;
    }
    r.Nome = cli.Nome;
    const QDate validade = cli.ValidadeCadastro;
    // The registration expires on the renewal date itself, so a movement on that day is refused.
    // LimpaNome false keeps the name shown.
    if (validade.isValid() && movimento >= validade) {
        r.LimpaNome = false;
        r.Recusa = QStringLiteral("Data da renovação do cliente vencida em ") + validade.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral("!\rPara realizar vendas para este cliente, atualize o campo \"Renovar em\" do "
                                  "cadastro de clientes.");
        return r;
    }
    // A blocked client is either refused or only warned, depending on vendeBloqueado. The name is
    // returned in both cases.
    if (cli.Bloqueado) {
        if (!vendeBloqueado)
            r.Recusa = QStringLiteral("Cliente Bloqueado. Vendas com pagamento À Vista, Convênio ou Financeira não estão "
                                      "liberados para clientes bloqueados.");
        else
            r.Aviso = QStringLiteral("Cliente Bloqueado. Será permitido apenas vendas com pagamento À Vista, Convênio ou "
                                     "Financeira.");
    }
    return r;
}

// Unlike the header check, this one finds inactive clients and gives "00000000" no special
// treatment.
TClienteChecadoPdv FChecaClientePainelNomePdv(TConexao* c, const QString& texto, bool vendeBloqueado)
{
    TClienteChecadoPdv r;
    r.Codigo = ZeroEsquerda(texto.trimmed(), 8);
    r.Cliente = FClienteVendaPdv(c, r.Codigo);
    const TClienteVendaPdv& cli = r.Cliente;
    if (!cli.Encontrado) {
        r.LimpaNome = false;
        r.Recusa = QStringLiteral("Cliente não cadastrado.");
        return r;
    }
    r.Nome = cli.Nome;
    if (cli.Bloqueado) {
        if (!vendeBloqueado) {
            r.Recusa = QStringLiteral("Cliente Bloqueado. Vendas com pagamento À Vista, Convênio ou Financeira não estão "
                                      "liberados para clientes bloqueados.");
            return r;
        }
        r.Aviso = QStringLiteral("Cliente Bloqueado. Será permitido apenas vendas com pagamento À Vista, Convênio ou "
                                 "Financeira.");
    }
    // This runs after the blocked check. An inactive blocked client is refused as blocked when
    // vendeBloqueado is false, and otherwise gets both the warning and this refusal.
    if (!cli.Ativo)
        r.Recusa = QStringLiteral("Cliente desativado.");
    return r;
}

bool FClienteGenericoPdv(const QString& cod, const QString& clienteAVista)
{
    // The two fixed codes and the branch's cash-sale client are all treated as generic.
    return cod == QLatin1String("00000000") || cod == QLatin1String("99999999") || cod == clienteAVista;
}

TTipoVendaChecadoPdv FChecaTipoVendaPdv(TConexao* c, const QString& texto, const QString& usuario, bool usuarioInterno)
{
    TTipoVendaChecadoPdv r;
    r.Codigo = ZeroEsquerda(texto.trimmed(), 4);
    const TTipoVendaPdv tipo = FTipoVendaPdv(c, r.Codigo);
    if (!tipo.Encontrado) {
        r.Recusa = QStringLiteral("Tipo de venda não cadastrado.");
        return r;
    }
    r.Nome = tipo.Descricao;
    if (!usuarioInterno) {
        // Internal users skip this check, and an empty authorization list allows every sale type.
        const QString autorizados = FUsuarioVendaPdv(c, usuario).TpVendaAutorizados;
        if (!autorizados.isEmpty() && !FListaTemCodigo(autorizados, r.Codigo)) {
            r.Recusa = QStringLiteral("Usuário não tem permissão para utilizar o tipo de venda informado.");
            return r;
        }
    }
    const QVariant usar = tipo.UsarPreco;
    if (usar.isNull())
        return r;
    // UsarPreco 7 is refused. Values 1 to 6 map to price index 0 to 4, with 5 and 6 both giving 4.
    // Null or other values leave IndicePreco as it was.
    if (usar.toInt() == 7)
        r.Recusa = QStringLiteral("Este tipo de venda está configurado para utilizar preço médio e o PDV não trata. "
                                  "Utilize outro tipo de venda.");
    else if (usar.toInt() >= 1 && usar.toInt() <= 6)
        r.IndicePreco = qMin(usar.toInt() - 1, 4);
    return r;
}

TCampoChecadoPdv FChecaOperacaoPdv(TConexao* c, const QString& texto)
{
    TCampoChecadoPdv r;
    r.Codigo = ZeroEsquerda(texto.trimmed(), 3);
    const TOperacaoVendaPdv op = FOperacaoVendaPdv(c, r.Codigo);
    if (!op.Encontrado) {
        r.Recusa = QStringLiteral("Tipo de operação inválido!\rVerifique o tipo de operação ou as permissões do usuário.");
        return r;
    }
    // Only operation types "2", "3" and "4" are accepted.
    if (op.Tipo != QLatin1String("2") && op.Tipo != QLatin1String("3") && op.Tipo != QLatin1String("4")) {
        r.Recusa = QStringLiteral("Operação inválida! A mesma deve ser relacionada a Venda/Revenda.");
        return r;
    }
    r.Nome = op.Descricao;
    return r;
}

TCampoChecadoPdv FChecaTransportadoraPdv(TConexao* c, const QString& texto)
{
    TCampoChecadoPdv r;
    r.Codigo = ZeroEsquerda(texto.trimmed(), 4);
    const QVariant nome = FNomeTransportadoraPdv(c, r.Codigo);
    if (!nome.isValid())
        r.Recusa = QStringLiteral("Código da transportadora não cadastrada.");
    else
        r.Nome = nome.toString().trimmed();
    return r;
}

TCampoChecadoPdv FChecaOperacaoUsuarioPdv(TConexao* c, const QString& codOper, const QString& usuario, bool usuarioInterno,
                                          const QString& operacaoPadrao)
{
    TCampoChecadoPdv r;
    r.Codigo = codOper;
    // Internal users may use any operation.
    if (usuarioInterno)
        return r;
    const QString autorizadas = FUsuarioVendaPdv(c, usuario).CodOpercAutorizados;
    const QString recusa = QStringLiteral("Tipo de Operação não autorizado para este usuário.");
    if (!autorizadas.isEmpty()) {
        // This is a substring test on the authorized text, not the split done by FListaTemCodigo.
        if (!autorizadas.contains(codOper))
            r.Recusa = recusa;
    } else if (codOper != operacaoPadrao.trimmed()) {
        r.Recusa = recusa;
        r.Codigo = operacaoPadrao.trimmed();
        r.LimpaNome = false;
    }
    return r;
}

TCampoChecadoPdv FChecaProfissionalPdv(TConexao* c, const QString& texto, const QString& codCliente)
{
    TCampoChecadoPdv r;
    r.Codigo = ZeroEsquerda(texto.trimmed(), 5);
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select NOME, CGCCPF, PESSOA_FJ from PROFISSIONAL where CODPROF = :P and ATIVO = 'S'"));
    q.ParamByName(QStringLiteral("P")).SetAsString(r.Codigo);
    q.Open();
    if (q.IsEmpty()) {
        r.Recusa = QStringLiteral("Código não cadastrado.");
        return r;
    }
    // The name shown includes the code, as "00012 - NAME".
    r.Nome = r.Codigo + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    const QString documento = q.FieldByName(QStringLiteral("CGCCPF")).AsString();
    const bool fisica = q.FieldByName(QStringLiteral("PESSOA_FJ")).AsString().trimmed() == QLatin1String("F");
    TQueryBdeDbExpress cli(c);
    // The professional is refused when this order's client has the same CGCCPF. The message says
    // CPF when PESSOA_FJ is "F", and CNPJ otherwise.
    cli.SQL().SetText(QStringLiteral("SELECT * FROM CLIENTE WHERE CLIENTE.CGCCPF =:PCGCCPF AND CLIENTE.CODCLIENTE =:PCODCLIENTE"));
    cli.ParamByName(QStringLiteral("PCGCCPF")).SetAsString(documento);
    cli.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente.trimmed());
    cli.Open();
    if (!cli.IsEmpty())
        r.Recusa = fisica ? QStringLiteral("Não é permitido escolha de profissional com mesmo CPF do cliente.")
                          : QStringLiteral("Não é permitido escolha de profissional com mesmo CNPJ do cliente.");
    return r;
}

TRecusaTelaPdv FRecusaPedidoRelacionadoPdv(TConexao* c, const QString& empresa, const QString& numero,
                                           const QString& codVendedor)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select CodVendedor, Faturado from PedidoC where CodEmpresa = :PCodEmpresa and TipoPedido "
                                   "= :PTipoPedido and CodPedido = :PCodPedido"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    // Related orders are looked up only with type "55".
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(QStringLiteral("55"));
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(numero);
    q.Open();
    if (q.IsEmpty())
        return {QStringLiteral("O pedido relacionado não existe.")};
    if (q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed() != codVendedor.trimmed())
        return {QStringLiteral("O pedido relacionado pertence a outro vendedor.")};
    if (q.FieldByName(QStringLiteral("FATURADO")).AsString().trimmed() != QLatin1String("S"))
        return {QStringLiteral("O pedido relacionado não está faturado."), true};
    return {};
}

QString FRecusaEntregaAntesDoPedidoPdv(const QDate& entrega, const QDate& pedido)
{
    // When either date is invalid, nothing is refused.
    if (entrega.isValid() && pedido.isValid() && entrega < pedido)
        return QStringLiteral("Data de Entrega não pode ser anterior à Data do Pedido.");
    return QString();
}

TDataContratoPdv FChecaDataContratoPdv(const QString& texto, const QDate& movimento)
{
    // A text of only slashes and blanks, such as "  /  /    ", counts as empty. This is the only
    // refusal whose flag is false.
    if (texto.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty())
        return {QStringLiteral("A data de validade do celular pós-pago está em branco."), false};
    const QDate data = FTextoParaData(texto);
    if (!data.isValid())
        return {QStringLiteral("A data de validade do celular pós-pago é inválida."), true};
    // A date equal to the movement date is accepted.
    if (data < movimento)
        return {QStringLiteral("A data de validade do celular pós-pago não pode ser menor que a data de movimentação."), true};
    return {};
}

QString FAvisoReservasClientePdv(TConexao* c, const QString& codCliente, const QString& nome)
{
    TQueryBdeDbExpress q(c);
    // Lists reservations that still have at least one item whose BAIXADO is "N" or null. The
    // grouping gives each reservation once.
    q.SQL().SetText(QStringLiteral(
        "SELECT RESERVASC.CODRESERVA FROM RESERVASC INNER JOIN RESERVASI ON RESERVASI.CODRESERVA = RESERVASC.CODRESERVA AND "
        "(RESERVASI.BAIXADO = 'N' or RESERVASI.BAIXADO is null) WHERE RESERVASC.CODCLIENTE = :PCODCLIENTE GROUP BY "
        "RESERVASC.CODRESERVA"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente.trimmed());
    q.Open();
    if (q.IsEmpty())
        return QString();
    QString linhas, linha;
    int naLinha = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        linha += QLatin1Char(' ') + q.FieldByName(QStringLiteral("CODRESERVA")).AsString().trimmed() + QStringLiteral(";   ");
        // Eight codes per line, so 10 reservations give one line of 8 and one of 2.
        if (++naLinha == 8) {
            linhas += linha + QLatin1Char('\r');
            linha.clear();
            naLinha = 0;
        }
    }
    if (!linha.isEmpty())
        linhas += linha + QLatin1Char('\r');
    return QStringLiteral("O Cliente \"") + codCliente.trimmed() + QStringLiteral(" - ") + nome +
           QStringLiteral("\" possui a(s) seguinte(s) reserva(s)\rcadastrada(s):\r") + linhas;
}
