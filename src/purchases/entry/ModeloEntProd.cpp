/*
 * Holds the purchase-entry screen's state without widgets: the header in work (Cab), whether it
 * was read or saved, the screen and item operations, and the list of invoices that Anterior and
 * Próximo walk through. Botoes, ItensAbertos, CampoCabecalhoAberto and HoraEntrAberta derive from
 * that state what the screen enables. The Confere* methods check typed values against parameters
 * and stored data and return a refusal text, which is empty when the value is accepted.
 * LeCabecalho and the Parcelas* helpers move a stored header and its instalments between the
 * database, Cab and TEstadoEntProd. GravaOrdemCompleta saves a whole purchase order as header,
 * payables and items in one transaction, and only afterwards marks the header saved.
 */
#include "purchases/entry/ModeloEntProd.h"

#include "core/FuncoesDocumento.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "purchases/dialogs/DadosConhecOCValores.h"
#include "purchases/entry/AliquotasRegiaoEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ConferenciasEntProd.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FinalizacaoEntProd.h"
#include "purchases/entry/OrdemCompraEntProd.h"

#include <cmath>

namespace {

// Keeps only the digit characters: "12.345-6" gives "123456". An empty result means the text had
// no digits.
QString DigitosDoDocumentoEntProd(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

// Navigation is not touched here; LimpaNavegacao clears it separately.
void TModeloEntProd::Limpa()
{
    Cab = TCabecalhoEntProd();
    CabecalhoGravado = false;
    Carregada = false;
    ItensMexidos = false;
}

// -1 means there is no current position. Navega then starts from the first or the last invoice,
// depending on the direction of the step.
void TModeloEntProd::LimpaNavegacao()
{
    Navegacao.clear();
    PosNavegacao = -1;
}

TBotoesEntProd TModeloEntProd::Botoes() const
{
    const bool ocioso = Operacao.Ociosa();
    const bool consulta = Operacao == TOpcao::Consulta;
    TBotoesEntProd b;
    // When idle, only the starting actions are offered. Alteration and deletion need a loaded
    // consultation, and stepping also needs a non-empty navigation list.
    b.Inclusao = b.Consulta = b.Pesquisa = b.Configurar = b.Lista = b.Sair = ocioso;
    b.Alteracao = b.Exclusao = consulta && Carregada;
    b.Anterior = b.Proximo = consulta && Carregada && !Navegacao.isEmpty();
    // Ok and Parcelas stay enabled only while a header is being typed in inclusion or alteration
    // and has not been saved yet.
    b.Ok = b.Parcelas = !ocioso && !consulta && !CabecalhoGravado;
    // The NF-e import is offered only in inclusion, before the header is saved.
    b.ImportaNfe = Operacao == TOpcao::Inclusao && !CabecalhoGravado;
    b.Cancelar = !ocioso;
    b.Itens = ItensAbertos();
    // Once the header is saved, finalising and moving between the item views become available,
    // whatever the screen operation.
    b.Finaliza = b.ExibirItens = b.VoltarItens = CabecalhoGravado;
    return b;
}

bool TModeloEntProd::ItensAbertos() const
{
    return CabecalhoGravado && (OperacaoItens == TOpcao::Inclusao || OperacaoItens == TOpcao::Alteracao);
}

bool TModeloEntProd::CampoCabecalhoAberto(bool chave) const
{
    // In consultation, only the key fields open, and only before an invoice is loaded, so the user
    // can type which one to look up.
    if (Operacao == TOpcao::Consulta)
        return !Carregada && chave;
    // In alteration the key fields stay closed, so a stored invoice is never moved to another key.
    if (Operacao == TOpcao::Alteracao && chave)
        return false;
    // Otherwise, any field opens while an operation runs and its header is not yet saved.
    return !Operacao.Ociosa() && !CabecalhoGravado;
}

bool TModeloEntProd::HoraEntrAberta() const
{
    // "Hora Emissão" opens only on a stored NF-e 2.00 taken over by the import.
    return Carregada && (Operacao == TOpcao::Consulta || Operacao == TOpcao::Alteracao) && Cab.NfeImp == 1 &&
           Cab.VersaoImp == QLatin1String("v200");
}

QString TModeloEntProd::Status() const
{
    // An idle screen gives an empty status.
    return Operacao == TOpcao::Inclusao    ? QStringLiteral("Inclusão")
           : Operacao == TOpcao::Alteracao ? QStringLiteral("Alteração")
           : Operacao == TOpcao::Consulta  ? QStringLiteral("Consulta")
                                           : QString();
}

bool TModeloEntProd::NivelGrava(const QString& nivel)
{
    // Only levels "2" and "3" may save; any other text, blank included, may not.
    return nivel == QLatin1String("2") || nivel == QLatin1String("3");
}

bool TModeloEntProd::AbreNavegacao(TConexao* conexao, const QString& codEmpresa, QString& erro)
{
    // The list is rebuilt from scratch and the position reset, so an empty result leaves nothing
    // to walk.
    LimpaNavegacao();
    TQueryBdeDbExpress q(conexao);
    TConsultasEntProd(conexao).AbreNavegacao(q, codEmpresa);
    // Each row gives a pair of trimmed supplier and invoice number, the same pair MostraCabecalho
    // matches against.
    for (; !q.Eof(); q.Next())
        Navegacao.append({q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed()});
    // An empty list returns false, with erro naming the branch that has no entries.
    if (!Navegacao.isEmpty())
        return true;
    erro = QStringLiteral("Não existem notas de entradas cadastradas para a empresa \"") + codEmpresa +
           QStringLiteral("\".");
    return false;
}

void TModeloEntProd::MostraCabecalho(const TCabecalhoEntProd& lido, const QString& codFornec,
                                     const QString& numeroNf)
{
    // Cab is rebuilt from defaults. Only the listed fields and NfeImp come from lido, so the keys
    // and all values are left at their defaults.
    Cab = TCabecalhoEntProd();
    for (QString TCabecalhoEntProd::*campo :
         {&TCabecalhoEntProd::NumOrd, &TCabecalhoEntProd::NumeroOc, &TCabecalhoEntProd::CifFob,
          &TCabecalhoEntProd::Serie, &TCabecalhoEntProd::Modelo, &TCabecalhoEntProd::CentroCusto,
          &TCabecalhoEntProd::ObsFisc, &TCabecalhoEntProd::EspecieNf, &TCabecalhoEntProd::VersaoImp})
        Cab.*campo = lido.*campo;
    // An NF-e taken over by the import keeps its layout and issue time.
    Cab.NfeImp = lido.NfeImp;
    Carregada = true;
    // The position moves to the entry matching supplier and number. If none matches, the old
    // position stays; if several match, the last one wins.
    for (int i = 0; i < Navegacao.size(); ++i)
        if (Navegacao[i].first == codFornec && Navegacao[i].second == numeroNf)
            PosNavegacao = i;
}

void TModeloEntProd::DefineNavegacao(const QVector<QVariantMap>& notas)
{
    // The new list replaces the old one, with no current position until the first Navega.
    LimpaNavegacao();
    for (const QVariantMap& n : notas)
        Navegacao.append({n.value(QStringLiteral("CODFORNEC")).toString().trimmed(),
                          n.value(QStringLiteral("NUMERONF")).toString().trimmed()});
}

int TModeloEntProd::Navega(int passo, bool& bateu)
{
    // bateu reports a wrap-around. An empty list gives -1 and leaves the position unchanged.
    bateu = false;
    if (Navegacao.isEmpty())
        return -1;
    const int n = static_cast<int>(Navegacao.size());
    int pos = PosNavegacao + passo;
    // With no position yet, a forward step lands on the first invoice and a backward one on the
    // last, and bateu stays false.
    if (PosNavegacao < 0)
        pos = passo > 0 ? 0 : n - 1;
    // Going past either end wraps to the other end and raises bateu. With 5 invoices at position
    // 4, a step of +1 gives 5, which wraps to 0.
    if (pos >= n || pos < 0) {
        bateu = true;
        pos = pos >= n ? 0 : n - 1;
    }
    PosNavegacao = pos;
    return pos;
}

QString TModeloEntProd::ConfereOperacao(TConexao* conexao, QString& codOper, QString& nop)
{
    // A blank code is refused before any query, and codOper is left as it was.
    if (codOper.trimmed().isEmpty())
        return QStringLiteral("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as permissões do usuário.");
    // Pads the code to three characters: "7" gives "007".
    const QString cod = codOper.trimmed().rightJustified(3, QLatin1Char('0'));
    const TConsultasEntProd consultas(conexao);
    // nop is filled from the lookup before the existence check, so it is written even when the
    // code is then refused.
    nop = consultas.NopOperacaoEntrada(cod).trimmed();
    if (!consultas.OperacaoEntradaExiste(cod)) {
        // Not found: the code is cleared.
        codOper.clear();
        return QStringLiteral("Operação não cadastrada!\rVerifique o tipo de operação ou as permissões do usuário.");
    }
    // An accepted code is written back padded, so the caller keeps the form the lookups use.
    codOper = cod;
    return QString();
}

QString TModeloEntProd::ConfereOperacaoComOrdem(TConexao* conexao, const QString& codOper)
{
    const TConsultasEntProd consultas(conexao);
    // The operation passes when it settles purchase orders (BAIXAORC "S") or when an order is not
    // mandatory. It is refused only when an order is mandatory and the operation does not settle
    // one.
    if (consultas.Operacao(codOper, "BAIXAORC").trimmed() == QLatin1String("S") ||
        consultas.ParaFat("OBRIGATORIOOCENTPROD") != QLatin1String("S"))
        return QString();
    return QStringLiteral("Atenção: O Sistema está configurado p/ que seja obrigatório na \rEntrada de NF ter uma OC, e "
                          "este tipo de operação não baixa NF em OC!\rEscolha outro tipo de operação.");
}

QString TModeloEntProd::ConfereNumeroNf(QString& numero)
{
    // The number is trimmed and uppercased in place, so the caller stores the normalised text.
    numero = numero.trimmed().toUpper();
    return numero.isEmpty() ? QStringLiteral("Número da nota fiscal não pode ficar em branco.") : QString();
}

TFornecedorEntProd TModeloEntProd::LocalizaFornecedor(TConexao* conexao, const QString& texto)
{
    TFornecedorEntProd f;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        f.Erro = QStringLiteral("Fornecedor não pode ficar em branco.");
        return f;
    }
    // A text with 11 or 14 digits, the lengths of a CPF and a CNPJ, is looked up as a document by
    // its digits alone. Any other text is looked up as a supplier code.
    const QString digitos = DigitosDoDocumentoEntProd(t);
    const TConsultasEntProd consultas(conexao);
    f.Codigo = digitos.size() == 11 || digitos.size() == 14 ? consultas.FornecedorPorDocumento(digitos)
                                                              : consultas.FornecedorPorCodigo(t);
    if (f.Codigo.isEmpty()) {
        f.Erro = QStringLiteral("Fornecedor não cadastrado.");
        return f;
    }
    // A found supplier is returned with its name, its disabled flag and its document check.
    // Whether a disabled supplier or a bad document blocks the entry is left to the caller.
    f.Nome = consultas.NomeFornecedor(f.Codigo).trimmed();
    f.Desativado = consultas.FornecedorDesativado(f.Codigo);
    const QStringList d = consultas.DocumentosFornecedor(f.Codigo);
    // The list is read as CGC/CPF, person type, state registration and state, so it must hold at
    // least four entries.
    f.ErroDocumento = FConfereDocumentosEntProd(d.at(0), d.at(1), d.at(2), d.at(3), false);
    return f;
}

QString FConfereDocumentosEntProd(const QString& cgcCpf, const QString& pessoaFJ, const QString& inscEst,
                                  const QString& estado, bool transportadora)
{
    const QString pessoa = pessoaFJ.trimmed().toUpper();
    // CPF or CNPJ is checked first. The state registration is checked only for a person type other
    // than "F", so an individual passes with any registration.
    if (!ValidaCpfCnpj(cgcCpf.trimmed(), pessoa))
        return transportadora ? QStringLiteral("CNPJ ou CPF inválido para esta transportadora.")
                              : QStringLiteral("CNPJ ou CPF inválido para este Fornecedor.");
    if (pessoa != QLatin1String("F") && !FValidaInscricaoEstadual(inscEst.trimmed(), estado.trimmed()))
        return transportadora ? QStringLiteral("Inscrição estadual inválida para esta transportadora.")
                              : QStringLiteral("Inscrição estadual inválida para este fornecedor.");
    return QString();
}

bool TModeloEntProd::CabecalhoJaCadastrado(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                                           const QString& numeroNf) const
{
    // Only an inclusion with a number can collide; a true result from FMontaSqlNfEntrC means the
    // header is already stored.
    return Operacao == TOpcao::Inclusao && !numeroNf.trimmed().isEmpty() &&
           TGravaEntProd(conexao).FMontaSqlNfEntrC(codEmpresa, codFornec, numeroNf.trimmed());
}

QString TModeloEntProd::ConfereCfopEstado(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                                          const QString& nop) const
{
    // The CFOP is checked against the states only in alteration.
    if (Operacao != TOpcao::Alteracao)
        return QString();
    const TConsultasEntProd consultas(conexao);
    // The invoice is out of state when the branch's state differs from the supplier's.
    const bool fora = consultas.EstadoFilial(codEmpresa) != consultas.EstadoFornecedor(codFornec);
    // Inside the state the header's CFOPs must start with "1"; outside, the "23" passed means a
    // start of 2 or 3.
    if (FCFOPsIniciamCom(FCfopsCabecalho(nop, Cab.Nop2), fora ? QStringLiteral("23") : QStringLiteral("1")))
        return QString();
    return fora ? QStringLiteral("CFOP inválido! \rPara FORA do estado deve começar com 2 OU 3.\r")
                : QStringLiteral("CFOP inválido! \rPara DENTRO do estado deve começar com 1.\r");
}

QString TModeloEntProd::ConfereData(TConexao* conexao, const QString& codEmpresa, TDataEntProd qual,
                                    const QDate& emissao, const QDate& entrada, const QString& codOper)
{
    const QDate data = qual == TDataEntProd::Emissao ? emissao : entrada;
    if (!data.isValid())
        return QStringLiteral("Data inválida.");
    // Emission after entry is refused only when the entry date is valid.
    if (qual == TDataEntProd::Emissao && entrada.isValid() && emissao > entrada)
        return QStringLiteral("A data de emissão não pode ser maior que a data de entrada.");
    QString ini;
    QString fim;
    // The fiscal period limits only the entry date.
    if (qual == TDataEntProd::Entrada && ForaPeriodoFiscal(conexao, codEmpresa, codOper, entrada, ini, fim))
        return QStringLiteral("Atenção! Não será possível lançar esta nota fiscal com esta data, pois a mesma está fora "
                              "do período de lançamentos do livro fiscal.\rPeríodo de Lançamentos atual: ") +
               ini + QStringLiteral(" a ") + fim;
    return QString();
}

bool TModeloEntProd::ForaPeriodoFiscal(TConexao* conexao, const QString& codEmpresa, const QString& codOper,
                                       const QDate& data, QString& ini, QString& fim)
{
    // Without a date or an operation the invoice is never treated as outside the period.
    if (!data.isValid() || codOper.isEmpty())
        return false;
    const TConsultasEntProd consultas(conexao);
    // Operations with GERALIVROS "2" skip the period rule.
    if (consultas.Operacao(codOper, "GERALIVROS") == QLatin1String("2"))
        return false;
    QDate dIni, dFim;
    // A branch with no period set puts no limit on the date.
    if (!consultas.PeriodoFiscalFilial(codEmpresa, dIni, dFim))
        return false;
    // A bound not set leaves that side of the period open.
    const bool semIni = !dIni.isValid();
    const bool semFim = !dFim.isValid();
    ini = semIni ? QString() : dIni.toString(QStringLiteral("dd/MM/yyyy"));
    fim = semFim ? QString() : dFim.toString(QStringLiteral("dd/MM/yyyy"));
    // A date before the start or after the end is outside, and a missing bound leaves that side
    // open. ini and fim come back as text for the message, empty for a missing bound.
    return (!semIni && data < dIni) || (!semFim && data > dFim);
}

QString TModeloEntProd::ConfereParcelasAvulsas(TConexao* conexao, const QString& codPrazo, double totalNf,
                                               const QString& dtEmissao, const QString& dtEntrada)
{
    // Checks run in this order and the first failure is returned. A prazo code and loose
    // instalments exclude each other.
    if (!codPrazo.trimmed().isEmpty())
        return QStringLiteral("Código do prazo informado! \rVocê não pode informar parcelas avulsas.");
    if (totalNf == 0)
        return QStringLiteral("É necessário informar o valor total da nota.");
    if (dtEmissao.trimmed().isEmpty())
        return QStringLiteral("É necessário informar a data de emissão.");
    if (dtEntrada.trimmed().isEmpty())
        return QStringLiteral("É necessário informar a data de entrada.");
    // The column PERMITEPARCELASPAGARDATASIGUAIS must exist in PARAPAG before loose instalments
    // are allowed.
    if (!FCampoExiste(conexao, QStringLiteral("PARAPAG"), QStringLiteral("PERMITEPARCELASPAGARDATASIGUAIS")))
        return QStringLiteral("Antes de continuar favor atualizar base de dados, para criar os campos necessários.");
    return QString();
}

QString TModeloEntProd::ConfereAlteracao(TConexao* conexao, const QString& codEmpresa, const QString& codOperTela,
                                         const QDate& dtEntrada) const
{
    // Consignment is checked first, then settled payables, then the fiscal period. The first match
    // refuses the alteration.
    if (UsaConsignacao(conexao, codOperTela))
        return MensagemConsignacaoNaoAltera();
    if (TGravaEntProd(conexao).FPagarLiquidado(codEmpresa, Cab.NumOrd))
        return TGravaEntProd::MensagemPagarLiquidado();
    QString ini;
    QString fim;
    // The stored operation is preferred to the one on screen, which is used only when Cab has
    // none.
    if (ForaPeriodoFiscal(conexao, codEmpresa, Cab.CodOper.isEmpty() ? codOperTela.trimmed() : Cab.CodOper, dtEntrada,
                          ini, fim))
        return QStringLiteral("Atenção! Não será possível lançar esta Nota Fiscal com esta data, pois a mesma está "
                              "fora do período de lançamentos do Livro Fiscal.\rPeríodo de Lançamentos do Livro "
                              "Fiscal Atual: ") +
               ini + QStringLiteral(" a ") + fim;
    return QString();
}

bool TModeloEntProd::UsaConsignacao(TConexao* conexao, const QString& codOperTela) const
{
    const QString oper = Cab.CodOper.isEmpty() ? codOperTela.trimmed() : Cab.CodOper;
    const TConsultasEntProd consultas(conexao);
    return consultas.Operacao(oper, "DEVCONSIG").trimmed() == QLatin1String("S") ||
           consultas.Operacao(oper, "ENTCONSIG").trimmed() == QLatin1String("S");
}

QString TModeloEntProd::MensagemConsignacaoNaoAltera()
{
    return QStringLiteral("Esta nota não pode ser alterada, pois ela utiliza consignação.");
}

TRespostaEntProd TModeloEntProd::FinanceiroNaGravacao(TConexao* conexao, const QString& nivelForm) const
{
    // Payables left for the finalisation are not touched by a header save.
    if (TGravaEntProd(conexao).FPagarNaFinalizacao())
        return TRespostaEntProd::Nao;
    // Otherwise the same answer as at finalisation.
    return FinanceiroNaFinalizacao(nivelForm);
}

TRespostaEntProd TModeloEntProd::FinanceiroNaFinalizacao(const QString& nivelForm) const
{
    // This gives Pergunta or Sim, never Nao.
    return FPerguntaAlterarFinanceiroEntProd(nivelForm, Operacao == TOpcao::Alteracao) ? TRespostaEntProd::Pergunta
                                                                                         : TRespostaEntProd::Sim;
}

TRespostaEntProd TModeloEntProd::CaixaEntrada(TConexao* conexao, const TCabecalhoEntProd& cab)
{
    // Mode "3" asks the user; any other mode means yes.
    return TGravaEntProd(conexao).FModoCaixaEntrada(cab) == QLatin1String("3") ? TRespostaEntProd::Pergunta
                                                                                : TRespostaEntProd::Sim;
}

TConferenciaTotaisEntProd TModeloEntProd::ConfereTotais(TConexao* conexao, const TTotaisEntProd& totais)
{
    TConferenciaTotaisEntProd r;
    const TConsultasEntProd consultas(conexao);
    // The tolerance comes from TOLDIFNFENTRADA. An empty name means every total agrees within it,
    // and r keeps its defaults.
    const QString nome = totais.PrimeiraDiferenca(consultas.NumeroParaCad("TOLDIFNFENTRADA"));
    if (nome.isEmpty())
        return r;
    r.Texto = QStringLiteral("Existe uma diferença entre o total ") + nome + QStringLiteral(" informado e o calculado.");
    // DIFNFENTRADAPROD 1 warns, 2 asks for the release password and 3 refuses. Any other value
    // leaves r.Politica at its default, with the text still set.
    switch (static_cast<int>(consultas.NumeroParaCad("DIFNFENTRADAPROD"))) {
    case 1:
        r.Politica = TPoliticaTotaisEntProd::Alerta;
        break;
    case 2:
        r.Politica = TPoliticaTotaisEntProd::Senha;
        break;
    case 3:
        r.Politica = TPoliticaTotaisEntProd::Recusa;
        break;
    default:
        break;
    }
    return r;
}

bool TModeloEntProd::SenhaLiberacaoConfere(TConexao* conexao, const QString& senha)
{
    // The release password is kept as a hash: an unset one releases nothing.
    const QString armazenada = TConsultasEntProd(conexao).ParaCad("SENHALIB");
    return !armazenada.isEmpty() && FVerificaSenha(senha, armazenada);
}

bool TModeloEntProd::SenhaLiberacaoDefinida(TConexao* conexao)
{
    // Counts as set only when the stored text is not blank after trimming.
    return !TConsultasEntProd(conexao).ParaCad("SENHALIB").trimmed().isEmpty();
}

QString TModeloEntProd::ConfereItemPendente(bool okItensAberto, const QString& codProd) const
{
    // An item being typed or altered is saved or cancelled first; the items
    // consultation shows a saved one.
    if ((OperacaoItens == TOpcao::Inclusao || OperacaoItens == TOpcao::Alteracao) && okItensAberto &&
        !codProd.trimmed().isEmpty())
        return QStringLiteral("Você está em modo de inclusão/alteração.\rPara salvar a alteração ou inclusão de um item "
                              "clique em <OK>\rou clique em <Cancelar> para sair do modo de inclusão/alteração.");
    return QString();
}

TCalculoItemEntProd TModeloEntProd::CalculaItem(TConexao* conexao, const TItemEntProd& item) const
{
    TCalculoItemEntProd c;
    // The CONSIDERADESCONTOIPI flag goes to FIpiItem together with the header's percentage
    // discount.
    const bool consideraDesconto =
        TGravaEntProd(conexao).FParametroParaNF(QStringLiteral("CONSIDERADESCONTOIPI")) == QLatin1String("S");
    c.PrecoTotal = FValorItem(item, 0, QString());
    c.ValorIpi = FIpiItem(item, Cab.DescPerc, consideraDesconto);
    // ValorSt is written only when CalculaSt is true; otherwise it keeps its default.
    c.CalculaSt = ValorStItem(conexao, item, c.ValorSt);
    return c;
}

bool TModeloEntProd::ValorStItem(TConexao* conexao, TItemEntProd item, double& valor) const
{
    // The item is taken by value, so the padding below does not change the caller's copy. Without
    // "S" or a saved header, no ST is computed.
    if (item.Substrib != QLatin1String("S") || !CabecalhoGravado)
        return false;
    TGravaEntProd g(conexao);
    if (!g.FControleSTCalculado())
        return false;
    // The product code is padded to six characters: "42" gives "000042".
    item.CodProd = item.CodProd.rightJustified(6, QLatin1Char('0'));
    valor = g.PCalculaValorST(Cab, item);
    return true;
}

TStItemEntProd TModeloEntProd::StItem(TConexao* conexao, const QString& codEmpresa, const QString& codProd, bool marcado)
{
    TStItemEntProd st;
    // The fields open only when the item is marked and ST control is on. An unmarked item returns
    // the defaults without any query.
    st.Abertos = marcado && TGravaEntProd(conexao).FControleSTCalculado();
    if (!marcado)
        return st;
    const QString prod = codProd.trimmed().rightJustified(6, QLatin1Char('0'));
    st.Lucro = TConsultasEntProd(conexao).LucroSTProduto(prod);
    // The ST base is always set to 100 for a marked item.
    st.Base = 100;
    // The internal rate: the branch state's, else the product's of the branch's region.
    st.Aliquota = FAliqInternaST(conexao, codEmpresa, prod);
    return st;
}

QString TModeloEntProd::ConfereValorItem(TConexao* conexao, double precoNf, double precoTotal)
{
    return FConfereValorItemEntProd(TGravaEntProd(conexao).FParametroParaNF(QStringLiteral("SOLICITAVLRTOTALITEMNFENT")) ==
                                        QLatin1String("S"),
                                    precoNf, precoTotal);
}

QString TModeloEntProd::ConfereStItem(TConexao* conexao, const TItemEntProd& item, int& campo)
{
    // campo says which field a refusal belongs to: 0 for the margin, and also when nothing
    // applies; 1 for the internal rate.
    campo = 0;
    if (item.Substrib != QLatin1String("S") || !TGravaEntProd(conexao).FControleSTCalculado())
        return QString();
    if (QString erro = FValidaLucroST(item.LucroSubstrib); !erro.isEmpty())
        return erro;
    // The margin passed, so any refusal from here on is about the rate.
    campo = 1;
    return FValidaAliqST(item.AliqInternaSt);
}

QString TModeloEntProd::ConfereCfopItem(TConexao* conexao, const QString& codTribut, bool cfopDigitado,
                                        const QString& cfop) const
{
    // Without a typed CFOP, the header's first CFOP is checked, so the list from FCfopsCabecalho
    // must not be empty.
    if (FValidaCFOPCodTribut(conexao, codTribut, cfopDigitado ? cfop.trimmed() : FCfopsCabecalho(Cab.Nop, Cab.Nop2).at(0)))
        return QString();
    return cfopDigitado ? QStringLiteral("CFOP não cadastrado para este código tributário.")
                        : QStringLiteral("CFOP do cabeçalho da nota não cadastrado para este código tributário.");
}

QString TModeloEntProd::ConfereExclusaoItem(TConexao* conexao, const QString& texto, QString& codProd) const
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("É necessário informar o código do produto.");
    // The padded code is returned through codProd, even when the product is then found missing
    // from the invoice.
    codProd = texto.trimmed().rightJustified(6, QLatin1Char('0'));
    // A false result from FMontaSqlNfEntrI means the invoice has no item with that product.
    if (!TGravaEntProd(conexao).FMontaSqlNfEntrI(Cab.CodEmpresa, Cab.NumeroNf, Cab.CodFornec, codProd, QString()))
        return QStringLiteral("Produto não cadastrado nesta nota fiscal.");
    return QString();
}

TRespostaEntProd TModeloEntProd::RetornoCusto(TConexao* conexao, const QString& codProd, QString& pergunta)
{
    const int modo = TGravaEntProd(conexao).FModoRetornoCusto();
    pergunta = QStringLiteral("Você deseja retornar o preço de custo anterior do produto ") + codProd + QLatin1Char('?');
    // Mode 1 returns the old cost without asking, 2 asks, and any other mode keeps the new cost.
    // The question text is set in every case.
    return modo == 1 ? TRespostaEntProd::Sim : modo == 2 ? TRespostaEntProd::Pergunta : TRespostaEntProd::Nao;
}

TUltimaEntradaEntProd TModeloEntProd::UltimaEntrada(TConexao* conexao, const QString& codProd)
{
    TUltimaEntradaEntProd u;
    TQueryBdeDbExpress q(conexao);
    const TConsultasEntProd consultas(conexao);
    consultas.AbreUltimaEntrada(q, codProd.trimmed());
    // No previous entry leaves Encontrou false and every value at its default.
    if (q.IsEmpty())
        return u;
    u.Encontrou = true;
    u.Preco = q.FieldByName(QStringLiteral("PRECONF")).AsFloat();
    // PrecoNf keeps the invoice price. When DADOSESTATISTICOSIPINFENT is "S", Preco also gets the
    // IPI rate added: 100 at 10% gives 110.
    u.PrecoNf = u.Preco;
    if (consultas.ParaCad("DADOSESTATISTICOSIPINFENT") == QLatin1String("S"))
        u.Preco *= 1 + q.FieldByName(QStringLiteral("ALIQIPI")).AsFloat() / 100.0;
    if (!q.FieldByName(QStringLiteral("DT_ENTRADA")).IsNull())
        u.Data = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date();
    u.CodFornec = q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed();
    u.Nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    u.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    return u;
}

bool TModeloEntProd::OrdemCompraAberta(TConexao* conexao, const QString& codOper) const
{
    // Typing means inclusion or alteration with the header not yet saved, and only then is the
    // operation's BAIXAORC looked up.
    const bool digitando = (Operacao == TOpcao::Inclusao || Operacao == TOpcao::Alteracao) && !CabecalhoGravado;
    bool baixa = false;
    if (digitando && !codOper.trimmed().isEmpty())
        baixa = TConsultasEntProd(conexao).Operacao(codOper.trimmed().rightJustified(3, QLatin1Char('0')), "BAIXAORC") ==
                QLatin1String("S");
    // The final test narrows this to inclusion, so an alteration never opens the order field.
    return digitando && baixa && Operacao == TOpcao::Inclusao;
}

bool TModeloEntProd::ItensOrdemAbertos() const
{
    // The order's items open only in item inclusion on a saved header that names an order.
    return CabecalhoGravado && OperacaoItens == TOpcao::Inclusao && !Cab.NumeroOc.trimmed().isEmpty();
}

bool TModeloEntProd::ImportacaoCompleta(TConexao* conexao)
{
    // "C" means the whole order is imported; any other value means partial import.
    return FParametroFat(conexao, QStringLiteral("IMPORTAROC")) == QLatin1String("C");
}

TConferenciaOcEntProd TModeloEntProd::ConfereOrdemCompra(TConexao* conexao, const QString& codEmpresa, bool campoAberto,
                                                         const QString& numeroNf, QString& numeroOc) const
{
    TOrdemCompraEntProd oc(conexao);
    auto reacao = [](TReacaoOcEntProd r, const QString& texto) { return TConferenciaOcEntProd{r, texto}; };
    // These checks run only while the order field is editable. The series and conference checks
    // below run in either case.
    if (campoAberto) {
        if (numeroNf.trimmed().isEmpty())
            return reacao(TReacaoOcEntProd::FocoNota,
                          QStringLiteral("Para importar uma ordem de compra é necessário informar o número da nota "
                                         "fiscal."));
        if (numeroOc.trimmed().isEmpty()) {
            // An empty order number is accepted, unless OBRIGATORIOOCENTPROD makes an order
            // mandatory.
            if (FParametroFat(conexao, QStringLiteral("OBRIGATORIOOCENTPROD")) == QLatin1String("S"))
                return reacao(TReacaoOcEntProd::Recusa,
                              QStringLiteral("Para esta entrada é obrigatório informar o número da Ordem de Compras."));
            return {};
        }
        // The number is padded to six characters in place, so the caller gets it in the form
        // FLeCabecalho reads.
        numeroOc = ZeroEsquerda(numeroOc.trimmed(), 6);
        TOrdemCompraEntProd::TCabecalho cab;
        if (!oc.FLeCabecalho(numeroOc, cab))
            return reacao(TReacaoOcEntProd::Recusa, QStringLiteral("Nº da OC não cadastrado."));
        // One graded line still on grade "0000" is enough to refuse.
        if (FParametroFat(conexao, QStringLiteral("CONTROLEGRADE")) == QLatin1String("S") &&
            oc.FItensGradeNaoFinalizada(cab.NumeroOc) >= 1)
            return reacao(TReacaoOcEntProd::Aviso,
                          QStringLiteral("Esta OC possui produto(s) que controlam grade, e necessário finalizar a OC "
                                         "antes de importar."));
        // A globally closed order is refused before the per-branch check.
        if (cab.Fechado == QLatin1String("S"))
            return reacao(TReacaoOcEntProd::Recusa, QStringLiteral("Esta OC já foi fechada e não pode gerar NF."));
        // The per-branch status "S" means closed for the branch and "Z" means no products for it;
        // any other value passes.
        const QString fechado = oc.FFechadoPorEmpresa(codEmpresa, cab.NumeroOc);
        if (fechado == QLatin1String("S"))
            return reacao(TReacaoOcEntProd::Recusa,
                          QStringLiteral("Esta Ordem de Compras já foi fechada para esta empresa."));
        if (fechado == QLatin1String("Z"))
            return reacao(TReacaoOcEntProd::Recusa,
                          QStringLiteral("Esta Ordem de Compras não tem produtos para esta empresa."));
    }
    const QString numero = numeroOc.trimmed();
    // Orders with serial-controlled products are refused only for a whole-order import in
    // inclusion, when CONTROLESERIE is "S".
    if (FParametroFat(conexao, QStringLiteral("CONTROLESERIE")) == QLatin1String("S") && ImportacaoCompleta(conexao) &&
        Operacao == TOpcao::Inclusao && !numero.isEmpty() && oc.FPossuiSerie(codEmpresa, numero))
        return reacao(TReacaoOcEntProd::CancelaOpcao,
                      QStringLiteral("Não é permitida a importação completa de Ordens de Compras que possuam produtos "
                                     "que controlam série.\rPara importá-las, na configuração da Entrada de Produtos, "
                                     "escolha o tipo de importação parcial."));
    // When the orders require conference, an unconferenced order gets its own reaction so the
    // caller can treat it apart.
    if (!numero.isEmpty() && oc.FExigeConferencia() && !oc.FConferida(numero))
        return reacao(TReacaoOcEntProd::NaoConferida, QStringLiteral("OC ainda não conferida."));
    return {};
}

QList<QPair<QDate, double>> TModeloEntProd::ParcelasDaOrdem(const QList<QPair<QDate, double>>& parcelas,
                                                             double totalNf)
{
    // The instalments are summed to compare them with the invoice total.
    double soma = 0;
    for (const auto& p : parcelas)
        soma += p.second;
    // The order's instalments are used only when there are some, they fit the state's slots and
    // their sum matches the total to the cent: 33.33 + 33.33 + 33.34 against 100 passes. Otherwise
    // an empty list comes back.
    if (!parcelas.isEmpty() && parcelas.size() <= TEstadoEntProd::NumParcelas &&
        std::abs(ArredondaCasas(2, soma) - ArredondaCasas(2, totalNf)) < 0.005)
        return parcelas;
    return {};
}

void TModeloEntProd::ParcelasDaOrdemNoEstado(const QList<QPair<QDate, double>>& parcelas, double totalNf,
                                             TEstadoEntProd& estado)
{
    QList<TCabecalhoEntProd::Parcela> daOrdem;
    for (const auto& p : ParcelasDaOrdem(parcelas, totalNf))
        daOrdem.append({p.first, p.second, QString()});
    // An empty result leaves the state as it was rather than clearing it.
    if (!daOrdem.isEmpty())
        ParcelasNoEstado(daOrdem, estado);
}

QString TModeloEntProd::GravaOrdemCompleta(TConexao* conexao, const QString& codEmpresa, TCabecalhoEntProd cab,
                                           const TDadosConhecOC& conhec)
{
    TOrdemCompraEntProd oc(conexao);
    TOrdemCompraEntProd::TCabecalho ordem;
    // The order's freight bill counts in the costs even without a bill number.
    cab.FreteConhec = conhec.FreteConhec;
    cab.TotalNfConhec = conhec.TotalNfConhec;
    // A blank CIF/FOB from the freight-bill data defaults to "C".
    cab.CifFob = conhec.CifFob.isEmpty() ? QStringLiteral("C") : conhec.CifFob;
    cab.IcmSubstit = conhec.IcmSubstit;
    cab.DescVlrNf = conhec.Desconto;
    // The bill's tax details are copied only when it has a number.
    if (!conhec.NumeroConhec.isEmpty()) {
        cab.EspecieConhec = conhec.Especie;
        cab.NopFreteConhec = conhec.NopConhec;
        cab.SerieFreteConhec = conhec.SerieConhec;
        cab.SitFreteConhec = conhec.SitFreteConhec;
        cab.BaseIcmConhec = conhec.BaseIcmConhec;
        cab.AliqIcmConhec = conhec.AliqIcmConhec;
        cab.IcmConhec = conhec.IcmConhec;
        cab.VencFrete = conhec.VencFrete;
    }
    // The bill's date is always the entry date.
    cab.DtConhecFrete = cab.DtEntrada;
    try {
        if (!oc.FLeCabecalho(cab.NumeroOc, ordem))
            throw Exception(QStringLiteral("Nº da OC não cadastrado."));
        TGravaEntProd gravador(conexao);
        // Read before the transaction opens, so the lot rule is known before anything is written.
        const bool loteBloqueado = FParametroFat(conexao, QStringLiteral("CONTROLELOTE")) == QLatin1String("S");
        // Confirma is reached only when every step succeeded. An Exception thrown on the way skips
        // it, and its message is returned.
        TTransacao transacao(conexao);
        gravador.PGravaCabecalho(cab, true);
        // Payables are generated now unless GERACONTASPAGARFINAL defers them. The payables of the
        // order's NumOrd are deleted first so they are not doubled.
        if (FParametroFat(conexao, QStringLiteral("GERACONTASPAGARFINAL")) != QLatin1String("S")) {
            if (!ordem.NumOrd.isEmpty())
                gravador.PExcluiContasPagar(codEmpresa, ordem.NumOrd);
            gravador.PGeraFinanceiro(cab, true);
        }
        QList<TItemEntProd> itens;
        for (const TOrdemCompraEntProd::TLinha& l : oc.FLinhas(codEmpresa, ordem.NumeroOc, cab.DtEntrada)) {
            // One lot-controlled line aborts the whole import, including the header already
            // written in this transaction.
            if (loteBloqueado && l.ControlaLote)
                throw Exception(QStringLiteral("Esta O.C. possui item(s) que controla(m) Lote e não é permitido "
                                               "importação completa\rpara estes produtos. Altere as configurações da NF "
                                               "para importar esta O.C parcialmente."));
            TItemEntProd item;
            item.CodProd = l.CodItem;
            item.CodGrade = l.CodGrade;
            item.Quantidade = l.Quantidade;
            item.PrecoNf = l.PrecoUnit;
            item.DescVlr = l.Desconto;
            // The percentage comes from the unit discount: price 50 with discount 5 gives 10%. A
            // zero price gives 0 and avoids a division by zero.
            item.DescPerc = l.PrecoUnit != 0 ? l.Desconto * 100 / l.PrecoUnit : 0;
            item.AliqIpi = l.AliqIpi;
            item.AliqIcm = l.AliqIcms;
            // The ICMS base is 100 when the line has an ICMS rate or the header has ST; otherwise
            // 0.
            item.BaseIcm = (l.AliqIcms > 0 || cab.IcmSubstit > 0) ? 100 : 0;
            item.TipoFisc = QStringLiteral("2");
            item.CodTribut = l.CodTributo;
            // ST is marked only when both the header has ST and the line is flagged.
            item.Substrib = cab.IcmSubstit > 0 && l.Substrib ? QStringLiteral("S") : QStringLiteral("N");
            itens << item;
        }
        // The items are saved before the ST spread, which works on the saved items of the header.
        gravador.PGravaItens(cab, itens);
        gravador.PRateiaSTItens(cab);
        // The order is closed by its triggers, which look at every line.
        transacao.Confirma();
    } catch (const Exception& e) {
        // Only Exception is caught; other exception types propagate to the caller.
        return e.Message();
    }
    // The model changes only after a confirmed save: Cab takes the saved header and item inclusion
    // starts.
    Cab = cab;
    CabecalhoGravado = true;
    OperacaoItens.Inicia(TOpcao::Inclusao);
    return QString();
}

TConferenciaFreteEntProd TModeloEntProd::ConfereFrete(TConexao* conexao, const TFreteEntProd& frete, double totalNf)
{
    TConferenciaFreteEntProd r;
    // Fills r with the field, the message and whether to clear the field (yes by default), and
    // returns a copy.
    auto recusa = [&r](TCampoFreteEntProd campo, const QString& erro, bool limpa = true) {
        r.Campo = campo;
        r.Erro = erro;
        r.Limpa = limpa;
        return r;
    };
    // The plate.
    const QString placa = frete.Placa.trimmed();
    // A typed plate must have exactly 7 characters. A blank plate is refused only when
    // OBRIGAINFORMARPLACA is "S", and the field is then not cleared.
    if (frete.PlacaAberta) {
        if (!placa.isEmpty() && placa.size() != 7)
            return recusa(TCampoFreteEntProd::Placa, QStringLiteral("Placa do veículo inválida."));
        if (placa.isEmpty() && TConsultasEntProd(conexao).ParaNf("OBRIGAINFORMARPLACA") == QLatin1String("S"))
            return recusa(TCampoFreteEntProd::Placa,
                          QStringLiteral("O sistema está configurado para obrigar a digitação da placa do veículo."),
                          false);
    }
    // Without a bill number, or with the freight fields closed, only the plate is checked.
    if (frete.NumeroConhec.trimmed().isEmpty() || !frete.FreteAberto)
        return r;
    // CFOP of the freight bill.
    if (frete.Frete != 0) {
        // A freight value needs a CFOP that exists; a zero freight skips this check.
        const QString nop = frete.Nop.trimmed();
        if (nop.isEmpty())
            return recusa(TCampoFreteEntProd::Nop,
                          QStringLiteral("O campo \"CFOP Conhecimento\" não pode ficar em branco."), false);
        if (!TConsultasEntProd(conexao).CfopExiste(nop))
            return recusa(TCampoFreteEntProd::Nop,
                          QStringLiteral("A Natureza de Operação \"") + nop +
                              QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar "
                                             "uma natureza de operação que já esteja cadastrada."));
    }
    auto negativo = [&recusa](TCampoFreteEntProd campo, const QString& nome) {
        return recusa(campo, QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo ") + nome +
                                 QLatin1Char('.'));
    };
    // ICMS rate and value.
    if (frete.AliqIcm < 0)
        return negativo(TCampoFreteEntProd::AliqIcm, QStringLiteral("Alíquota ICMS Conhecimento"));
    if (frete.AliqIcm > 100)
        return recusa(TCampoFreteEntProd::AliqIcm,
                      QStringLiteral("A alíquota de ICMS do conhecimento não pode ser maior que 100%."));
    // CalculouIcm is set once the rate is accepted and before the base is checked, so a refusal of
    // the base still returns the computed tax: base 1000 at 12% gives 120.00.
    r.CalculouIcm = true;
    r.IcmConhec = ArredondaCasas(2, frete.BaseIcm * frete.AliqIcm / 100);
    // ICMS base.
    if (frete.BaseIcm < 0)
        return negativo(TCampoFreteEntProd::BaseIcm, QStringLiteral("Base ICMS Conhecimento"));
    // The base may not exceed the freight value; this refusal keeps the field's text.
    if (frete.BaseIcm > frete.Frete)
        return recusa(TCampoFreteEntProd::BaseIcm,
                      QStringLiteral("A base de ICMS do conhecimento não pode ser maior que o valor do frete."), false);
    // Total of the invoices of the freight bill.
    if (frete.TotalNfConhec < 0)
        return negativo(TCampoFreteEntProd::TotalNfConhec, QStringLiteral("Total das NF´s Conhecimento"));
    if (frete.TotalNfConhec == 0)
        return recusa(TCampoFreteEntProd::TotalNfConhec,
                      QStringLiteral("Informe o valor total das notas fiscais do conhecimento."), false);
    // The total of the bill's invoices must cover at least this invoice's total.
    if (frete.TotalNfConhec < totalNf)
        return recusa(TCampoFreteEntProd::TotalNfConhec,
                      QStringLiteral("Valor total das notas do conhecimento não pode ser inferior ao valor total "
                                     "da nota."),
                      false);
    // Issue date of the freight bill.
    if (frete.DataConhec.trimmed().isEmpty())
        return recusa(TCampoFreteEntProd::DataConhec,
                      QStringLiteral("Data de emissão de conhecimento não pode ficar em branco."), false);
    r.CompletouData = true;
    // The completed date is returned in r.DataConhec even when a later check refuses it.
    r.DataConhec = CompletaData(frete.DataConhec.trimmed());
    const QDate dataConhec = FTextoParaData(r.DataConhec.trimmed());
    if (!dataConhec.isValid())
        return recusa(TCampoFreteEntProd::DataConhec, QStringLiteral("Data de emissão de conhecimento inválida."), false);
    const QDate emissao = FTextoParaData(frete.DtEmissao.trimmed());
    if (emissao.isValid() && dataConhec < emissao)
        return recusa(TCampoFreteEntProd::DataConhec,
                      QStringLiteral("Data de emissão de conhecimento não pode ser menor que a data de emissão da NF."));
    // Tax situation of the part not taxed.
    const QString sit = frete.Sit.trimmed();
    // An open situation must be "2" or "3"; blank is refused just below.
    if (frete.SitAberta && !sit.isEmpty() && sit != QLatin1String("2") && sit != QLatin1String("3"))
        return recusa(TCampoFreteEntProd::SitFrete, QStringLiteral("Situação tributária inválida."));
    if (frete.SitAberta && sit.isEmpty())
        return recusa(TCampoFreteEntProd::SitFrete, QStringLiteral("Situação tributária não pode fica em branco."),
                      false);
    // FOB freight typed in instalments must add up to the freight value.
    if (frete.CifFob.trimmed() == QLatin1String("F") && !frete.PrimeiroVencParcela.isEmpty() &&
        std::abs(ArredondaCasas(2, frete.TotalParcelas) - ArredondaCasas(2, frete.Frete)) > 0.001) {
        // A FOB freight whose instalments do not add up to the freight to the cent also asks the
        // caller to zero the freight.
        r.ZeraFrete = true;
        return recusa(TCampoFreteEntProd::Frete,
                      QStringLiteral("Valor do frete diverge do valor das parcelas do frete favor verificar."), false);
    }
    return r;
}

// ---- The stored header

bool TModeloEntProd::LeCabecalho(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                                 const QString& numeroNf, TCabecalhoEntProd& cab)
{
    TQueryBdeDbExpress q(conexao);
    TConsultasEntProd(conexao).AbreCabecalho(q, codEmpresa, codFornec, numeroNf);
    // With no row, false is returned and cab is left untouched.
    if (q.IsEmpty())
        return false;
    auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto valor = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    auto data = [&](const char* c) {
        TField& f = q.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    // cab is rebuilt only once a row was found, so fields absent from the query keep their
    // defaults.
    cab = TCabecalhoEntProd();
    cab.CodEmpresa = codEmpresa;
    cab.CodFornec = codFornec;
    cab.NumeroNf = numeroNf;
    cab.CodOper = texto("CODOPER");
    cab.Nop = texto("NOP");
    cab.Nop2 = texto("NOP2");
    cab.DtEmissao = data("DT_EMISSAO");
    cab.DtEntrada = data("DT_ENTRADA");
    cab.TotalNf = valor("TOTALNF");
    cab.TotalIpi = valor("TOTALIPI");
    cab.BaseIcm = valor("BASEICM");
    cab.TotalIcm = valor("TOTALICM");
    cab.FreteNf = valor("FRETENF");
    cab.BaseIcmFreteNf = valor("BASEICMFRETENF");
    cab.AliqIcmFreteNf = valor("ALIQICMFRETENF");
    cab.DescBoleta = valor("DESCBOLETA");
    cab.IcmSubstit = valor("ICMSUBSTIT");
    cab.Encargos = valor("ENCARGOS");
    cab.IpiEncargos = valor("IPIENCARGOS");
    cab.AliqIcmsEncargos = valor("ALIQICMSENCARGOS");
    cab.EncNaoTribut = valor("ENCNAOTRIBUT");
    cab.DescPerc = valor("DESCPERC");
    cab.DescVlrNf = valor("DESCVLRNF");
    cab.EncForaNf = valor("ENCFORANF");
    cab.TotalIss = valor("TOTALISS");
    cab.IcmsStRepassar = valor("ICMSSTREPASSAR");
    cab.IcmsStComplementar = valor("ICMSSTCOMPLEMENTAR");
    cab.DescontoAbateIcms = texto("DESCONTOABATEICMS");
    cab.DescBaseIcmsSt = texto("DESCBASEICMSST");
    cab.DescBaseIcmsStForaNf = texto("DESCBASEICMSSTFORANF");
    cab.CodPrazo = texto("CODPRAZO");
    cab.NumOrd = texto("NUMORD");
    cab.NumeroOc = texto("NUMEROOC");
    cab.CifFob = texto("CIFFOB");
    cab.Serie = texto("SERIE");
    cab.Modelo = texto("MODELO");
    cab.CentroCusto = texto("CENTROCUSTO");
    cab.ObsFisc = texto("OBSLIVROFISCAL");
    cab.ContaCxa = texto("CONTACXA");
    cab.EspecieNf = texto("ESPECIENF");
    cab.NfeImp = q.FieldByName(QStringLiteral("NFEIMP")).AsInteger();
    cab.VersaoImp = texto("VERSAOIMP");
    cab.HoraEntr = texto("HORAENTR");
    // Instalments are read in order until the first value of zero or less. A zero VLRPARC03 ends
    // the list even if slot 04 holds a value.
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        // The two-digit column suffix: k = 0 gives "01".
        const QByteArray n = QByteArray::number(k + 1).rightJustified(2, '0');
        const double v = valor(QByteArray("VLRPARC" + n).constData());
        if (v <= 0)
            break;
        cab.Parcelas.append({data(QByteArray("VENCPARC" + n).constData()), v,
                             texto(QByteArray("DOCTOFORNEC" + n).constData())});
    }
    return true;
}

void TModeloEntProd::ParcelasNoEstado(const QList<TCabecalhoEntProd::Parcela>& parcelas, TEstadoEntProd& estado)
{
    // The state is cleared first. At most NumParcelas instalments are copied, and any extra ones
    // are dropped.
    estado.LimpaParcelas();
    for (int k = 0; k < parcelas.size() && k < TEstadoEntProd::NumParcelas; ++k) {
        estado.VencParcelas[k] = parcelas[k].Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        estado.VlrParcelas[k] = parcelas[k].Valor;
        estado.DoctoFornecParcelas[k] = parcelas[k].DoctoFornec;
    }
}

QList<TCabecalhoEntProd::Parcela> TModeloEntProd::ParcelasDoEstado(const TEstadoEntProd& estado)
{
    QList<TCabecalhoEntProd::Parcela> parcelas;
    // A slot counts when it has a value or a due-date text, so blank slots are skipped and the
    // gaps close up. A date text that does not parse gives an invalid QDate.
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k)
        if (estado.VlrParcelas[k] != 0 || !estado.VencParcelas[k].isEmpty())
            parcelas.append({QDate::fromString(estado.VencParcelas[k], QStringLiteral("dd/MM/yyyy")),
                             estado.VlrParcelas[k], estado.DoctoFornecParcelas[k]});
    return parcelas;
}

// ---- The order on the header

bool TModeloEntProd::FornecedorDifereDaOrdem(const QString& fornecTela, const QString& fornecOrdem)
{
    const QString tela = fornecTela.trimmed();
    // The supplier differs only when both codes are given and the screen code matches the order's
    // neither as typed nor padded: "42" and "000042" count as the same.
    return !tela.isEmpty() && !fornecOrdem.isEmpty() && ZeroEsquerda(tela, 6) != fornecOrdem && tela != fornecOrdem;
}

bool TModeloEntProd::PrazoDifereDaOrdem(const QString& prazoTela, const QString& prazoOrdem)
{
    const QString tela = prazoTela.trimmed();
    // The screen's prazo is padded to three characters before comparing; blank on either side
    // never differs.
    return !tela.isEmpty() && !prazoOrdem.isEmpty() && tela.rightJustified(3, QLatin1Char('0')) != prazoOrdem;
}

TOrdemCompraEntProd::TTotais TModeloEntProd::TotaisDaOrdem(const QList<TOrdemCompraEntProd::TLinha>& linhas,
                                                           double desconto, double encargos, double icmSubstit)
{
    TOrdemCompraEntProd::TTotais t = TOrdemCompraEntProd::FCalculaTotais(linhas, desconto, encargos, icmSubstit);
    // The order totals are rounded to cents so they can be compared with typed totals.
    t.TotalNf = ArredondaCasas(2, t.TotalNf);
    t.TotalIpi = ArredondaCasas(2, t.TotalIpi);
    t.BaseIcm = ArredondaCasas(2, t.BaseIcm);
    t.TotalIcm = ArredondaCasas(2, t.TotalIcm);
    return t;
}

TDadosConhecOC TModeloEntProd::PropostaConhecimento(const TOrdemCompraEntProd::TCabecalho& ordem, double icmSubstit,
                                                    const QString& contaCxa)
{
    TDadosConhecOC proposta;
    proposta.CodTranspt = ordem.CodTranspt;
    proposta.CifFob = ordem.CifFob;
    proposta.FreteConhec = ordem.VlrFrete;
    proposta.Encargos = ordem.Encargos;
    proposta.Desconto = ordem.DescontoVlr;
    proposta.IcmSubstit = icmSubstit;
    // Dots and underscores are removed from the cash account before it is proposed.
    proposta.ContaCxa = QString(contaCxa).remove(QLatin1Char('.')).remove(QLatin1Char('_')).trimmed();
    return proposta;
}
