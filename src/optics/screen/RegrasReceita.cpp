/*
 * Validates, converts and stores the prescription screen's text fields (TTelaReceita) and the
 * TReceita record, and works out which screen buttons are enabled. Each check reports a problem by
 * filling a TFalhaReceita and returning false, and many checks also rewrite the screen text into
 * normalized form. FSaidaDoCampo runs the checks for one field when the user leaves it.
 * FValidaReceita runs the whole form in a fixed order and stops at the first failure.
 * FTelaDaReceita turns a record into screen text, and PPreencheReceita writes screen text back
 * into a record. The rules share m_conexao for the status, doctor and client lookups, and use
 * m_dataMovimento as the reference date; TBotoesReceita builds button states by chained Poe calls.
 */
#include "optics/screen/RegrasReceita.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "optics/screen/UnidadesReceita.h"

#include <cmath>

namespace {

// Fills every field of the failure and always clears AbreLista, then returns false so callers can
// write "return Falha(...)". Callers that want the list opened must set AbreLista after this call,
// never before.
bool Falha(TFalhaReceita& falha, const QString& mensagem, const QString& campo, bool limpa = false, bool alertaRegrasReceita = false)
{
    falha.Mensagem = mensagem;
    falha.Campo = campo;
    falha.Limpa = limpa;
    falha.Alerta = alertaRegrasReceita;
    falha.AbreLista = false;
    return false;
}

// Slashes are removed first, so a masked date such as "  /  /    " counts as empty just like "".
bool VaziaRegrasReceita(const QString& data)
{
    QString t = data;
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

// Empty text becomes a null QDate instead of being parsed, so callers can test isValid() to tell
// "not filled" from a real date.
QDate DataRegrasReceita(const QString& texto)
{
    return VaziaRegrasReceita(texto) ? QDate() : FTextoParaData(texto);
}

QString FormataDuasCasas(double valor)
{
    QString r = QString::number(std::fabs(valor), 'f', 2);
    r.replace(QLatin1Char('.'), QLatin1Char(','));
    return valor < 0 && r != QLatin1String("0,00") ? QLatin1Char('-') + r : r;
}

} // namespace

// ExigeReceita is a replaceable callable; by default it asks TItensReceita::FProdutoExigeReceita,
// on the same connection, whether a product code needs a prescription. The lambda captures the
// connection pointer by value.
TRegrasReceita::TRegrasReceita(QObject* conexao, const QDate& dataMovimento)
    : m_conexao(conexao), m_dataMovimento(dataMovimento)
{
    ExigeReceita = [conexao](const QString& codProd) { return TItensReceita::FProdutoExigeReceita(conexao, codProd); };
}

// FSaidaDoCampo recognizes eye fields by comparing against these same built names, so any control
// named differently is never validated as an eye field.
QString TRegrasReceita::CampoOlho(int olho, const QString& sufixo)
{
    return TItensReceita::Prefixo(olho) + QLatin1Char('_') + sufixo;
}

// The measure number is used directly as the array index with no bounds check, so it must be one
// of the six entries.
QString TRegrasReceita::NomeMedida(int medida)
{
    static const char* const nomes[] = {"Esferico", "Cilindrico", "Eixo", "Dp", "Ap", "Prisma"};
    return QLatin1String(nomes[medida]);
}

// Indexed directly by eye number; only the four entries exist.
QString TRegrasReceita::TextoOlho(int olho)
{
    static const char* const textos[] = {"olho direito - longe.", "olho esquerdo - longe.", "olho direito - perto.",
                                         "olho esquerdo - perto."};
    return QLatin1String(textos[olho]);
}

// The product code is the first six characters of the list entry text.
QString TRegrasReceita::CodProdEntrada(const QString& entrada)
{
    return entrada.left(6);
}

// The grid code is the four characters after the " -- " separator: "ABC123 -- 0007 x" finds the
// separator at 6 and returns mid(10, 4) = "0007". Without a separator the result is empty.
QString TRegrasReceita::CodGradeEntrada(const QString& entrada)
{
    const int i = entrada.indexOf(QLatin1String(" -- "));
    return i < 0 ? QString() : entrada.mid(i + 4, 4);
}

// Blank text becomes the MedidaNaoInformada sentinel, which FTextoMedida turns back into an empty
// string, so a blank measure survives the round trip through the record.
double TRegrasReceita::FValorMedida(const QString& texto)
{
    return texto.trimmed().isEmpty() ? MedidaNaoInformada : FTextoParaValor(texto.trimmed());
}

// The axis keeps up to 15 significant digits, so 90 shows as "90" rather than "90,00"; every other
// measure gets two decimals.
QString TRegrasReceita::FTextoMedida(int medida, double valor)
{
    if (valor == MedidaNaoInformada)
        return QString();
    if (medida == Eixo) {
        QString r = QString::number(valor, 'g', 15);
        return r.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return FormataDuasCasas(valor);
}

// Only digits, '-' and ',' are accepted, and '-' only as the first character: "-1,25" passes,
// "1.25" fails with the first message, and "1-2" fails with the second. Both failures set Alerta.
bool TRegrasReceita::FSomenteNumeros(const QString& texto, const QString& campo, TFalhaReceita& falha)
{
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!QStringLiteral("0123456789-,").contains(c))
            return Falha(falha, QStringLiteral("Devem ser informados apenas valores numéricos!"), campo, false, true);
        if (c == QLatin1Char('-') && i > 0)
            return Falha(falha, QStringLiteral("Valor inválido para dados da receita!"), campo, false, true);
    }
    return true;
}

// Blank text passes untouched. On success every measure except the axis is rewritten in
// two-decimal form, e.g. "2,5" becomes "2,50"; the axis text is left as typed. A parse exception
// becomes a failure carrying the exception's text.
bool TRegrasReceita::FValidaMedida(int medida, QString& texto, const QString& campo, TFalhaReceita& falha)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    if (!FSomenteNumeros(t, campo, falha))
        return false;
    double v = 0;
    try {
        v = FTextoParaValor(t);
    } catch (const std::exception& e) {
        return Falha(falha, QString::fromUtf8(e.what()), campo);
    }
    // The small margin keeps a parsed 99.99 from being rejected by floating-point error; the bound
    // applies on both sides for spherical and cylindrical.
    const double limite = 99.99 + 1e-9;
    switch (medida) {
    case Esferico:
    case Cilindrico: {
        const QString nome = medida == Esferico ? QStringLiteral("Esférico") : QStringLiteral("Cilíndrico");
        if (v < -limite)
            return Falha(falha, nome + QStringLiteral(" não pode ser menor que 99.99."), campo);
        if (v > limite)
            return Falha(falha, nome + QStringLiteral(" não pode ser maior que 99.99."), campo);
        texto = FormataDuasCasas(v);
        return true;
    }
    case Eixo:
        // The axis accepts the range 0 to 999 inclusive.
        if (v < 0)
            return Falha(falha, QStringLiteral("O campo eixo deve ser maior que zero."), campo);
        if (v > 999)
            return Falha(falha, QStringLiteral("Eixo não pode ser maior que 999."), campo);
        return true;
    // This branch covers Dp, Ap and every other measure number, which is labelled "Prisma"; these
    // accept 0 up to the 99.99 bound.
    default: {
        const QString nome = medida == Dp ? QStringLiteral("DP") : medida == Ap ? QStringLiteral("AP") : QStringLiteral("Prisma");
        if (v < 0)
            return Falha(falha, QStringLiteral("O campo %1 deve ser maior que zero.").arg(nome), campo);
        if (v > limite)
            return Falha(falha, nome + QStringLiteral(" não pode ser maior que 99.99."), campo);
        texto = FormataDuasCasas(v);
        return true;
    }
    }
}

// A disabled field always passes, whatever its text; an enabled blank field fails with Alerta. The
// text goes through CompletaData before parsing, and on success it is written back as dd/MM/yyyy,
// so the caller's string holds the normalized date.
bool TRegrasReceita::FValidaData(QString& texto, bool habilitado, const QString& nome, const QString& campo,
                                 TFalhaReceita& falha)
{
    if (!habilitado)
        return true;
    if (VaziaRegrasReceita(texto))
        return Falha(falha, nome + QStringLiteral(" não pode ficar em branco!"), campo, false, true);
    const QString completa = CompletaData(texto.trimmed());
    const QDate d = FTextoParaData(completa);
    if (!d.isValid())
        return Falha(falha, nome + QStringLiteral(" inválida!  "), campo, false, true);
    texto = d.toString(QStringLiteral("dd/MM/yyyy"));
    return true;
}

// Skipped while awaiting a prescription or when the expected delivery is blank. Each grid row
// holds a pair (prescription date, programmed laboratory date). The expected delivery must be on
// or after both dates of every row. The first row that breaks this decides the message.
bool TRegrasReceita::FValidaPrevisaoEntrega(TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.Aguardando)
        return true;
    const QDate prevista = DataRegrasReceita(t.DataPrevistaEntrega);
    if (!prevista.isValid())
        return true;
    for (const auto& linha : t.DatasGrade) {
        if (linha.first.isValid() && prevista < linha.first)
            return Falha(falha, QStringLiteral("A data prevista para entrega não pode ser menor que a data da receita."),
                         QStringLiteral("DataPrevistaEntrega"), true);
        if (linha.second.isValid() && prevista < linha.second)
            return Falha(falha,
                         QStringLiteral("A data prevista para entrega não pode ser menor que a data programada do laboratório."),
                         QStringLiteral("DataPrevistaEntrega"), true);
    }
    return true;
}

// Skipped while awaiting a prescription. The prescription date may not be after the expected
// delivery (when one is filled in) nor after the movement date.
bool TRegrasReceita::FDataReceitaNoPrazo(const TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.Aguardando)
        return true;
    const QDate d = DataRegrasReceita(t.DataReceita);
    const QDate prevista = DataRegrasReceita(t.DataPrevistaEntrega);
    if (prevista.isValid() && d > prevista)
        return Falha(falha, QStringLiteral("A data da receita não pode ser maior que a data de previsão de entrega."),
                     QStringLiteral("DataReceita"), true);
    if (d > m_dataMovimento)
        return Falha(falha, QStringLiteral("A data da receita não pode ser maior que a data do movimento."),
                     QStringLiteral("DataReceita"), true);
    return true;
}

// The programmed date must lie between the movement date and the expected delivery, both
// inclusive. With the expected delivery ten days after the movement date, a date one day before
// the movement date fails, and a date eleven days after it fails too.
bool TRegrasReceita::FDataProgramadaNoPrazo(const TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.Aguardando || !t.ProgHabilitada)
        return true;
    const QDate d = DataRegrasReceita(t.DataProgLaboratorio);
    const QDate prevista = DataRegrasReceita(t.DataPrevistaEntrega);
    if (prevista.isValid() && d > prevista)
        return Falha(falha,
                     QStringLiteral("A data programada do laboratório não pode ser maior que a data de previsão de entrega."),
                     QStringLiteral("DataProgLaboratorio"), true);
    if (d < m_dataMovimento)
        return Falha(falha, QStringLiteral("A data programada do laboratório não pode ser menor que a data do movimento."),
                     QStringLiteral("DataProgLaboratorio"), true);
    return true;
}

// Only enforced when a new prescription is being added.
bool TRegrasReceita::FPrevisaoDepoisDoMovimento(const TTelaReceita& t, bool inclusao, TFalhaReceita& falha) const
{
    if (inclusao && DataRegrasReceita(t.DataPrevistaEntrega) < m_dataMovimento)
        return Falha(falha, QStringLiteral("A data prevista para entrega não pode ser menor que a data do movimento."),
                     QStringLiteral("DataPrevistaEntrega"));
    return true;
}

// A blank exit date passes; a filled one may not be after the movement date.
bool TRegrasReceita::FSaidaAteOMovimento(const TTelaReceita& t, TFalhaReceita& falha) const
{
    const QDate d = DataRegrasReceita(t.DataSaidaLab);
    if (d.isValid() && d > m_dataMovimento)
        return Falha(falha, QStringLiteral("A data de saída do laboratório não pode ser maior que a data do movimento."),
                     QStringLiteral("DataSaidaLab"), true);
    return true;
}

// A filled exit date is normalized to dd/MM/yyyy and written back into the screen. A blank one
// fails only when the status is "03".
bool TRegrasReceita::FValidaDataSaida(TTelaReceita& t, TFalhaReceita& falha) const
{
    if (!VaziaRegrasReceita(t.DataSaidaLab)) {
        const QDate d = FTextoParaData(CompletaData(t.DataSaidaLab.trimmed()));
        if (!d.isValid())
            return Falha(falha, QStringLiteral("Data inválida."), QStringLiteral("DataSaidaLab"));
        t.DataSaidaLab = d.toString(QStringLiteral("dd/MM/yyyy"));
        return true;
    }
    if (t.CodStatus == QLatin1String("03"))
        return Falha(falha, QStringLiteral("Data de saída do laboratório não pode ficar em branco."), QStringLiteral("DataSaidaLab"));
    return true;
}

// A blank delivery date always passes here; FValidaReceita calls this only for status "04". A
// filled date is normalized by FValidaData and may not be after the movement date.
bool TRegrasReceita::FValidaDataEntrega(TTelaReceita& t, TFalhaReceita& falha) const
{
    if (VaziaRegrasReceita(t.DataEntregaReceita))
        return true;
    if (!FValidaData(t.DataEntregaReceita, true, QStringLiteral("Data de entrega da receita"),
                     QStringLiteral("DataEntregaReceita"), falha))
        return false;
    if (FTextoParaData(t.DataEntregaReceita) > m_dataMovimento)
        return Falha(falha, QStringLiteral("A data de entrega da receita não pode ser maior que a data do movimento."),
                     QStringLiteral("DataEntregaReceita"));
    return true;
}

// AbreLista lets the screen open the status list for the user to choose from.
bool TRegrasReceita::FStatusInformado(const TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.StatusHabilitado && t.CodStatus.trimmed().isEmpty()) {
        Falha(falha, QStringLiteral("O campo status da receita não pode ficar em branco."), QStringLiteral("MostraStatusReceita"));
        falha.AbreLista = true;
        return false;
    }
    return true;
}

// A blank status passes without a query. A code that is not found in StatusReceita also passes;
// only a row with Desabilitado equal to 1 fails.
bool TRegrasReceita::FStatusHabilitado(const TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.CodStatus.trimmed().isEmpty())
        return true;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select Desabilitado from StatusReceita where Codigo = :PCodigo"));
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(t.CodStatus);
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("DESABILITADO")).AsInteger() == 1) {
        Falha(falha, QStringLiteral("Status da receita desabilitado. Favor escolher outro status."),
              QStringLiteral("MostraStatusReceita"));
        falha.AbreLista = true;
        return false;
    }
    return true;
}

// Applies only to status "04". While awaiting a prescription, the status is first reset to
// CodStatusGravado, so the screen gets the previously saved status back along with the failure.
bool TRegrasReceita::FValidaStatusEntregue(TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.CodStatus != QLatin1String("04"))
        return true;
    if (t.Aguardando) {
        t.CodStatus = t.CodStatusGravado;
        return Falha(falha,
                     QStringLiteral("O status da receita não pode ser alterado para \"Entregue\" pois a mesma está "
                                    "\"Aguardando Receita\"."),
                     QStringLiteral("MostraStatusReceita"));
    }
    static const char* const olhos[] = {"Olho direito - Longe", "Olho esquerdo - Longe", "Olho direito - Perto",
                                        "Olho esquerdo - Perto"};
    // Only eyes whose product needs a prescription are checked. FValidaOlho gets nullptr, so its
    // own message is dropped and replaced by this delivery-specific one naming the eye.
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const QString prod = CodProdEntrada(t.Olhos[o].Produto);
        if (prod.trimmed().isEmpty() || !ExigeReceita(prod))
            continue;
        if (!FValidaOlho(t, o, nullptr))
            return Falha(falha,
                         QStringLiteral("O status da receita não pode ser alterado para \"Entregue\". Informe a receita "
                                        "par o produto \"%1\".").arg(QLatin1String(olhos[o])),
                         CampoOlho(o, QStringLiteral("Produto")));
    }
    return true;
}

// Passes when there is nothing to demand: while awaiting, for an equilibrium lens with a product,
// for a product that needs no prescription, for a product with at least one measure, or when the
// eye is wholly empty. It fails for a prescribed product without measures, an equilibrium lens
// without a product, or measures without a product. falha may be null, in which case only the
// result is given.
bool TRegrasReceita::FValidaOlho(const TTelaReceita& t, int olho, TFalhaReceita* falha) const
{
    if (t.Aguardando)
        return true;
    const TTelaReceita::Olho& e = t.Olhos[olho];
    const bool comProduto = !e.Produto.trimmed().isEmpty();
    if (comProduto && e.Equilibrio)
        return true;
    if (comProduto && !ExigeReceita(CodProdEntrada(e.Produto)))
        return true;
    bool algumaMedida = false;
    for (const QString& m : e.Medidas)
        algumaMedida = algumaMedida || !m.trimmed().isEmpty();
    QString mensagem;
    if (comProduto) {
        if (algumaMedida)
            return true;
        mensagem = QStringLiteral("Informe os graus para o produto referente ao ") + TextoOlho(olho);
    } else if (e.Equilibrio) {
        mensagem = QStringLiteral("Informe um produto para a lente de equilíbrio do ") + TextoOlho(olho);
    } else if (algumaMedida) {
        mensagem = QStringLiteral("Informe um produto para os graus informados para o ") + TextoOlho(olho);
    } else {
        return true;
    }
    if (falha)
        Falha(*falha, mensagem, CampoOlho(olho, QStringLiteral("Produto")));
    return false;
}

// Eyes form the outer loop and measures the inner one; the first invalid measure stops the check.
// Measures that pass are normalized in place in t.
bool TRegrasReceita::FValidaGraus(TTelaReceita& t, TFalhaReceita& falha) const
{
    for (int o = 0; o < TItensReceita::NumOlhos; ++o)
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            if (!FValidaMedida(m, t.Olhos[o].Medidas[m], CampoOlho(o, NomeMedida(m)), falha))
                return false;
    return true;
}

// The product text must match one of t.Entradas exactly, with no trimming. An empty product
// passes.
bool TRegrasReceita::FItemDaLista(const TTelaReceita& t, int olho, TFalhaReceita& falha) const
{
    const QString& p = t.Olhos[olho].Produto;
    if (p.isEmpty() || t.Entradas.contains(p))
        return true;
    Falha(falha, QStringLiteral("Selecione um item da lista."), CampoOlho(olho, QStringLiteral("Produto")));
    falha.AbreLista = true;
    return false;
}

// A blank code fails. Otherwise the code is trimmed and passed through ZeroEsquerda with width 8,
// and that result is written back before the lookup. The doctor's name is filled on success and
// cleared when the code is not found.
bool TRegrasReceita::FValidaMedico(TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.CodMedico.trimmed().isEmpty())
        return Falha(falha, QStringLiteral("O campo médico não pode ficar em branco."), QStringLiteral("CodMedico"));
    t.CodMedico = ZeroEsquerda(t.CodMedico.trimmed(), 8);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select Nome from Medico where Codigo = :PCodigo"));
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(t.CodMedico);
    q.Open();
    if (q.IsEmpty()) {
        t.NomeMedico.clear();
        return Falha(falha, QStringLiteral("Médico não cadastrado."), QStringLiteral("CodMedico"), true);
    }
    t.NomeMedico = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

// A missing client or one with Ativo equal to "N" fails. When DT_VALCAD is set and falls on or
// before the movement date, the renewal has expired and the check fails; a renewal dated the same
// day as the movement already fails. The client name is cleared on every failure.
bool TRegrasReceita::FValidaCliente(TTelaReceita& t, TFalhaReceita& falha) const
{
    if (t.CodCliente.trimmed().isEmpty())
        return Falha(falha, QStringLiteral("Cliente não pode ficar em branco."), QStringLiteral("CodCliente"));
    t.CodCliente = ZeroEsquerda(t.CodCliente.trimmed(), 8);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "Select CodCliente, Nome, Ativo,Dt_ValCad, CliBloqueado from Cliente Where CodCliente = :CodCliente"));
    q.ParamByName(QStringLiteral("CodCliente")).SetAsString(t.CodCliente);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N")) {
        t.NomeCliente.clear();
        return Falha(falha, QStringLiteral("Cliente não cadastrado."), QStringLiteral("CodCliente"), true);
    }
    t.NomeCliente = q.FieldByName(QStringLiteral("NOME")).AsString();
    if (!q.FieldByName(QStringLiteral("DT_VALCAD")).IsNull()) {
        const QDate renovacao = q.FieldByName(QStringLiteral("DT_VALCAD")).AsDateTime().date();
        if (renovacao.isValid() && renovacao <= m_dataMovimento) {
            t.NomeCliente.clear();
            return Falha(falha,
                         QStringLiteral("Data da renovação do cliente vencida em %1!\rPara realizar vendas para este cliente, "
                                        "atualize o campo \"Renovar em\" do cadastro de clientes.")
                             .arg(renovacao.toString(QStringLiteral("dd/MM/yyyy"))),
                         QStringLiteral("CodCliente"), true);
        }
    }
    return true;
}

TTelaReceita TRegrasReceita::FTelaDaReceita(const TReceita& r)
{
    // Invalid record dates become empty text, so they read as blank in VaziaRegrasReceita.
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    TTelaReceita t;
    t.DataPrevistaEntrega = data(r.DataPrevistaEntrega);
    t.DataReceita = data(r.DataReceita);
    t.DataProgLaboratorio = data(r.DataProgLaboratorio);
    t.DataSaidaLab = data(r.DataSaidaLaboratorio);
    t.DataEntregaReceita = data(r.DataEntregaReceita);
    t.CodStatus = r.CodStatusReceita();
    t.Cancelada = r.Cancelada;
    t.CodCliente = r.CodCliente;
    t.CodMedico = r.CodMedico;
    t.Tratamento = r.Tratamento;
    t.Cor = r.Cor;
    t.Observacao = r.Observacao;
    // Only the value 1 counts as awaiting; any other stored value reads as not awaiting.
    t.Aguardando = r.AguardandoReceita == 1;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const TOlhoReceita& e = r.Itens[o];
        // The product text shown is the stored Descricao; PPreencheReceita takes the codes back
        // out of this same text.
        t.Olhos[o].Produto = e.Descricao;
        t.Olhos[o].Equilibrio = e.LenteEquilibrio == 1;
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            t.Olhos[o].Medidas[m] = FTextoMedida(m, e.Medida(m));
    }
    return t;
}

// Tratado is false only when the field name matches none handled here. Aceito is the verdict.
// Textos lists (field, text) pairs for the screen to show, such as a normalized measure or date.
// Eye fields are matched first, by the names CampoOlho builds.
TRegrasReceita::TSaidaCampo TRegrasReceita::FSaidaDoCampo(const QString& campo, TTelaReceita& t, bool inclusao,
                                                          TFalhaReceita& falha) const
{
    TSaidaCampo s;
    s.Tratado = true;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            if (campo == CampoOlho(o, NomeMedida(m))) {
                QString texto = t.Olhos[o].Medidas[m];
                s.Aceito = FValidaMedida(m, texto, campo, falha);
                if (s.Aceito)
                    s.Textos.append({campo, texto});
                return s;
            }
        if (campo == CampoOlho(o, QStringLiteral("LenteEquilibrio"))) {
            s.Aceito = FValidaOlho(t, o, &falha);
            // FocoGravar is set only when the equilibrium field of the POE eye is accepted.
            s.FocoGravar = s.Aceito && o == TItensReceita::POE;
            return s;
        }
        if (campo == CampoOlho(o, QStringLiteral("Produto"))) {
            s.Aceito = FItemDaLista(t, o, falha);
            return s;
        }
    }
    // A date typed is completed and shown before it is checked against the others.
    auto data = [&](QString& texto, bool habilitada, const QString& nome) {
        if (!FValidaData(texto, habilitada, nome, campo, falha))
            return false;
        s.Textos.append({campo, texto});
        return true;
    };
    if (campo == QLatin1String("DataReceita")) {
        // The range check runs only after the typed date has been accepted and normalized, because
        // it reads the normalized text from t.
        s.Aceito = data(t.DataReceita, t.ReceitaHabilitada, QStringLiteral("Data da receita")) && FDataReceitaNoPrazo(t, falha);
    } else if (campo == QLatin1String("DataPrevistaEntrega")) {
        s.Aceito = data(t.DataPrevistaEntrega, t.PrevistaHabilitada, QStringLiteral("Data prevista para entrega"))
                   && FPrevisaoDepoisDoMovimento(t, inclusao, falha) && FValidaPrevisaoEntrega(t, falha);
        // An empty programmed date becomes the day before the expected delivery.
        if (s.Aceito && VaziaRegrasReceita(t.DataProgLaboratorio) && t.ProgHabilitada) {
            // The suggested date is one day before the expected delivery; an invalid expected
            // delivery suggests an empty text.
            const QDate prevista = DataRegrasReceita(t.DataPrevistaEntrega);
            s.Textos.append({QStringLiteral("DataProgLaboratorio"),
                             prevista.isValid() ? prevista.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) : QString()});
        }
    } else if (campo == QLatin1String("DataProgLaboratorio")) {
        s.Aceito = data(t.DataProgLaboratorio, t.ProgHabilitada, QStringLiteral("Data programada"))
                   && FDataProgramadaNoPrazo(t, falha);
    } else if (campo == QLatin1String("DataSaidaLab")) {
        // The normalized exit date is added to Textos before the movement-date check, so the
        // screen shows the normalized text even when that check then fails.
        s.Aceito = FValidaDataSaida(t, falha);
        if (s.Aceito)
            s.Textos.append({campo, t.DataSaidaLab});
        s.Aceito = s.Aceito && FSaidaAteOMovimento(t, falha);
    } else if (campo == QLatin1String("DataEntregaReceita")) {
        // Nothing is added to Textos here; the normalized delivery date stays only in t.
        s.Aceito = FValidaDataEntrega(t, falha);
    } else {
        s.Tratado = false;
    }
    return s;
}

// True when no eye with a product has any measure. Eyes without a product are ignored, so a form
// with no products gives true.
bool TRegrasReceita::FOlhosSemGraus(const TTelaReceita& t) const
{
    for (const auto& e : t.Olhos) {
        if (e.Produto.trimmed().isEmpty())
            continue;
        for (const QString& m : e.Medidas)
            if (!m.trimmed().isEmpty())
                return false;
    }
    return true;
}

bool TRegrasReceita::FValidaReceita(TTelaReceita& t, TFalhaReceita& falha) const
{
    // Each date is checked for format first and then against the others, since the comparisons
    // read the normalized text left in t.
    const QString prevista = QStringLiteral("DataPrevistaEntrega");
    // 1-2: expected delivery.
    if (!(t.Aguardando && VaziaRegrasReceita(t.DataPrevistaEntrega))
        && !FValidaData(t.DataPrevistaEntrega, t.PrevistaHabilitada, QStringLiteral("Data prevista entrega"), prevista, falha))
        return false;
    // The date is checked for validity before the comparison, so a blank expected delivery while
    // awaiting does not fail here.
    if (!t.Aguardando && t.Incluindo && DataRegrasReceita(t.DataPrevistaEntrega).isValid() && DataRegrasReceita(t.DataPrevistaEntrega) < m_dataMovimento)
        return Falha(falha, QStringLiteral("A data prevista para entrega não pode ser menor que a data do movimento."), prevista);
    // 3-5: prescription date.
    if (!(t.Aguardando && VaziaRegrasReceita(t.DataReceita))
        && !FValidaData(t.DataReceita, true, QStringLiteral("Data da receita"), QStringLiteral("DataReceita"), falha))
        return false;
    if (!t.Aguardando && DataRegrasReceita(t.DataReceita).isValid() && DataRegrasReceita(t.DataPrevistaEntrega).isValid()
        && DataRegrasReceita(t.DataReceita) > DataRegrasReceita(t.DataPrevistaEntrega))
        return Falha(falha, QStringLiteral("A data da receita não pode ser maior que a data de previsão de entrega."),
                     QStringLiteral("DataReceita"), true);
    // This check applies even while awaiting a prescription, whenever the prescription date is
    // filled in.
    if (DataRegrasReceita(t.DataReceita).isValid() && DataRegrasReceita(t.DataReceita) > m_dataMovimento)
        return Falha(falha, QStringLiteral("A data da receita não pode ser maior que a data do movimento."),
                     QStringLiteral("DataReceita"), true);
    // 6: delivered.
    if (t.CodStatus == QLatin1String("04") && !FValidaDataEntrega(t, falha))
        return false;
    // 7: programmed laboratory date.
    if (!(t.Aguardando && VaziaRegrasReceita(t.DataProgLaboratorio))
        && !FValidaData(t.DataProgLaboratorio, t.ProgHabilitada, QStringLiteral("Data programada"),
                        QStringLiteral("DataProgLaboratorio"), falha))
        return false;
    // The range checks run only when the programmed date is enabled and filled in.
    if (t.ProgHabilitada && DataRegrasReceita(t.DataProgLaboratorio).isValid()) {
        if (DataRegrasReceita(t.DataPrevistaEntrega).isValid() && DataRegrasReceita(t.DataProgLaboratorio) > DataRegrasReceita(t.DataPrevistaEntrega))
            return Falha(falha,
                         QStringLiteral("A data programada do laboratório não pode ser maior que a data de previsão de entrega."),
                         QStringLiteral("DataProgLaboratorio"), true);
        if (DataRegrasReceita(t.DataProgLaboratorio) < m_dataMovimento)
            return Falha(falha, QStringLiteral("A data programada do laboratório não pode ser menor que a data do movimento."),
                         QStringLiteral("DataProgLaboratorio"), true);
    }
    // 8: status and patient.
    if (!FStatusHabilitado(t, falha) || !FValidaDataSaida(t, falha) || !FStatusInformado(t, falha)
        || !FValidaStatusEntregue(t, falha) || !FValidaCliente(t, falha))
        return false;
    // 9: doctor.
    if ((!t.Aguardando || !t.CodMedico.trimmed().isEmpty()) && !FValidaMedico(t, falha))
        return false;
    // 10-11: products and measures.
    for (int o = 0; o < TItensReceita::NumOlhos; ++o)
        if (!FItemDaLista(t, o, falha))
            return false;
    if (!FValidaGraus(t, falha))
        return false;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o)
        if (!FValidaOlho(t, o, &falha))
            return false;
    // This runs again after the products and measures have been checked and normalized.
    if (!FValidaStatusEntregue(t, falha))
        return false;
    // 12: lens units.
    if (ConfereUnidades)
        for (int o = 0; o < TItensReceita::NumOlhos; ++o)
            if (!ConfereUnidades(o, falha))
                return false;
    // 13-14.
    bool algumProduto = false;
    for (const auto& e : t.Olhos)
        algumProduto = algumProduto || !e.Produto.trimmed().isEmpty();
    // At least one eye needs a product; the failure points at the LOD eye's product field.
    if (!algumProduto)
        return Falha(falha, QStringLiteral("Informe um produto para esta receita."), CampoOlho(TItensReceita::LOD, QStringLiteral("Produto")));
    // The awaiting flag is cleared as soon as some eye with a product has measures. Because t is
    // modified, the caller sees and stores the cleared flag.
    if (t.Aguardando && !FOlhosSemGraus(t))
        t.Aguardando = false;
    return true;
}

// Each pair's first element is true only for its own status ("03" for exit, "04" for delivery).
// Saida's second element is true when the status is neither of the two, and Entrega's second
// element is true for any status but "04". For "04": Saida {false,false} and Entrega {true,false};
// for "01": both {false,true}.
TRegrasReceita::TDatasDoStatus TRegrasReceita::FDatasDoStatus(const QString& codStatus)
{
    const bool laboratorio = codStatus == QLatin1String("03");
    const bool entregue = codStatus == QLatin1String("04");
    TDatasDoStatus d;
    d.Saida = {laboratorio, !laboratorio && !entregue};
    d.Entrega = {entregue, !entregue};
    return d;
}

// With an order in status "01", not billed and the sale not edited, ProgramacaoFechada is false
// while Travado and Consulta are true. The same case with an edited sale gives all three false. An
// order in status "02" or "03" is always Travado.
TRegrasReceita::TAberturaPedido TRegrasReceita::FAberturaPedido(bool temPedido, const QString& codStatusPedido,
                                                                bool faturado, bool vendaEditada)
{
    TAberturaPedido a;
    a.ProgramacaoFechada = temPedido && (codStatusPedido == QLatin1String("02") || codStatusPedido == QLatin1String("03"));
    a.Travado = a.ProgramacaoFechada || (!vendaEditada && temPedido && !faturado);
    a.Consulta = a.Travado && !vendaEditada;
    return a;
}

// New codes are negative and below every existing one. An empty list gives "-1", and codes 5, -1
// and -3 give "-4". Positive codes never move the minimum below 0, and non-numeric codes read as
// 0.
QString TRegrasReceita::FNovoCodigo(const TColReceitas& lista)
{
    int menor = 0;
    for (const PReceita& x : lista.Itens())
        menor = std::min(menor, x->Codigo.toInt());
    return QString::number(menor - 1);
}

// The expected delivery comes in as an already parsed date rather than from the screen text. An
// empty status leaves the record's status unchanged, and Lentes is emptied.
void TRegrasReceita::PPreencheReceita(TReceita& r, const TTelaReceita& t, const TPedidoDaReceita& pedido,
                                      const TUnidadesReceita& unidades, const QDate& prevista)
{
    r.DataReceita = FTextoParaData(t.DataReceita);
    r.DataProgLaboratorio = FTextoParaData(t.DataProgLaboratorio);
    r.DataSaidaLaboratorio = FTextoParaData(t.DataSaidaLab);
    r.DataEntregaReceita = FTextoParaData(t.DataEntregaReceita);
    r.DataPrevistaEntrega = prevista;
    r.CodCliente = t.CodCliente.trimmed();
    if (!t.CodStatus.isEmpty())
        r.SetCodStatusReceita(t.CodStatus);
    r.Cancelada = t.Cancelada;
    r.CodMedico = t.CodMedico.trimmed();
    r.Tratamento = t.Tratamento;
    r.Cor = t.Cor;
    r.Observacao = t.Observacao;
    r.Lentes.clear();
    r.CodPedido = pedido.CodPedido;
    r.TipoPedido = pedido.TipoPedido;
    r.CodEmpresa = pedido.CodEmpresa;
    r.AguardandoReceita = t.Aguardando ? 1 : 0;
    r.CodVendedor = pedido.CodVendedor;
    r.NomeVendedor = pedido.NomeVendedor;
    r.CodClientePedido = pedido.CodClientePedido;
    r.NomeClientePedido = pedido.NomeClientePedido;
    // The item header code is copied from r.Codigo, so the record's code must be set before this
    // call.
    r.Itens.CodCabReceitaOft = r.Codigo;
    r.Itens.CodEmpresa = pedido.CodEmpresa;
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        TOlhoReceita& e = r.Itens[o];
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            e.Medida(m) = FValorMedida(t.Olhos[o].Medidas[m]);
        const QString& entrada = t.Olhos[o].Produto;
        e.CodProd = entrada.left(6);
        const QString grade = CodGradeEntrada(entrada);
        // An empty entry gets an empty grid code. A grid code that unidades.Linha recognizes for
        // the product is kept, and any other grid code becomes "0000".
        e.CodGrade = entrada.isEmpty() ? QString() : unidades.Linha(e.CodProd, grade) ? grade : QStringLiteral("0000");
        e.LenteEquilibrio = t.Olhos[o].Equilibrio ? 1 : 0;
        e.Descricao = entrada;
    }
}

// ---------------------------------------------------------------- buttons

TBotoesReceita& TBotoesReceita::Poe(std::initializer_list<Botao> botoes, bool habilitado)
{
    // Each call overrides any earlier setting of the same buttons, so the order of chained Poe
    // calls decides the final state.
    for (Botao b : botoes)
        Habilitado[b] = habilitado;
    return *this;
}

// Restricted mode runs after the row-based setting, so it disables Exc even when rows exist. A
// locked screen then leaves only Sair among Alt, Inc, Exc, Ok, Cancelar and Sair.
TBotoesReceita TBotoesReceita::FAbertura(bool comLinhas, bool restrito, bool travado)
{
    TBotoesReceita b;
    b.Poe({ImprimirOft, Exc}, comLinhas);
    if (restrito)
        b.Poe({ExcOft, Exc, Alt, Inc}, false);
    b.Poe({IncOft, AltOft, ExcOft, GravarOft, CancelaOftal}, false);
    if (travado)
        b.Poe({Alt, Inc, Exc, Ok, Cancelar}, false).Poe({Sair}, true);
    return b;
}

// Editing and confirming are off, leaving Sair on and printing on only when there are rows.
TBotoesReceita TBotoesReceita::FConsultaCliente(bool comLinhas)
{
    return TBotoesReceita().Poe({Alt, Exc, Ok, Cancelar}, false).Poe({Sair}, true).Poe({ImprimirOft}, comLinhas);
}

// Editing of the list is opened: adding is always on, changing needs rows, and deleting needs rows
// and no restriction.
TBotoesReceita TBotoesReceita::FAoAlterar(bool comLinhas, bool restrito)
{
    return TBotoesReceita()
        .Poe({IncOft, Ok, Cancelar}, true)
        .Poe({AltOft}, comLinhas)
        .Poe({ExcOft}, comLinhas && !restrito)
        .Poe({Alt, Inc}, false);
}

// Everything tied to existing rows is off, and only Inc is turned on.
TBotoesReceita TBotoesReceita::FAoExcluirTodas()
{
    return TBotoesReceita().Poe({Exc, ExcOft, AltOft, Alt, Ok, Cancelar}, false).Poe({Inc}, true);
}

// Confirm, cancel and exit are on. Deleting needs rows and no restriction, and restricted mode
// also disables ExcOft.
TBotoesReceita TBotoesReceita::FAoAbandonar(bool comLinhas, bool restrito)
{
    TBotoesReceita b;
    b.Poe({Ok, Cancelar, Sair}, true).Poe({Exc}, comLinhas && !restrito);
    if (restrito)
        b.Poe({ExcOft}, false);
    return b;
}

// Every eye-level and confirm button is off. Inc follows incVisivel, and Exc needs rows and no
// restriction.
TBotoesReceita TBotoesReceita::FAoCancelar(bool incVisivel, bool comLinhas, bool restrito)
{
    return TBotoesReceita()
        .Poe({IncOft, AltOft, ExcOft, GravarOft, CancelaOftal, Cancelar, Ok}, false)
        .Poe({Alt, Sair}, true)
        .Poe({Inc}, incVisivel)
        .Poe({Exc}, comLinhas && !restrito);
}

// navega is the inverse of incOftHabilitado. When IncOft was enabled, the save and cancel pair
// turns on and the navigation buttons turn off; otherwise the reverse, with AltOft, ExcOft and
// ImprimirOft also needing rows.
TBotoesReceita TBotoesReceita::FAlterna(bool incOftHabilitado, bool comLinhas)
{
    const bool navega = !incOftHabilitado;
    return TBotoesReceita()
        .Poe({IncOft}, navega)
        .Poe({AltOft, ExcOft, ImprimirOft}, navega && comLinhas)
        .Poe({GravarOft, CancelaOftal}, !navega);
}
