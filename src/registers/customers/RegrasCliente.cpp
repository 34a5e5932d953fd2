/*
 * Static rules of the customer register, each working only from its arguments. They turn typed
 * values into verdicts, messages, dates, texts and button states that the register screen applies.
 * Document checks run in a fixed order: incomplete, blank, type from length, then validation. They
 * report through TVereditoCliente whether the screen warns or refuses and clears, and whether the
 * checks against other customers follow. The button helpers return object names with an enabled
 * flag, and the caller finds and sets the widgets. The hint and search-key tables are built once,
 * as function statics.
 */
#include "registers/customers/RegrasCliente.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"

#include <QHash>
#include <QRegularExpression>

QString TRegrasCliente::Digitos(QString documento)
{
    // The three separators are removed everywhere, but whitespace only at the ends. For example,
    // "123.456.789-01 " gives "12345678901".
    documento.remove(QLatin1Char('.'));
    documento.remove(QLatin1Char('-'));
    documento.remove(QLatin1Char('/'));
    return documento.trimmed();
}

QString TRegrasCliente::FormataDocumento(const QString& digitos, bool juridica)
{
    // Formatting happens only when the length matches the person kind. "12345678901" as a person
    // gives "123.456.789-01", while the same eleven digits flagged as a company come back
    // unformatted.
    if (juridica && digitos.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3), digitos.mid(8, 4), digitos.mid(12, 2));
    if (!juridica && digitos.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.mid(9, 2));
    return digitos;
}

int TRegrasCliente::TamanhoDocumento(const QString& tipoPessoa)
{
    // The count includes the mask's punctuation: 11 digits plus three separators make 14 for a
    // person, and 14 digits plus four make 18 for a company. Any type other than "F" gets 18.
    return tipoPessoa == QLatin1String("F") ? 14 : 18;
}

bool TRegrasCliente::TipoPessoaValido(const QString& tipoPessoa)
{
    return tipoPessoa == QLatin1String("F") || tipoPessoa == QLatin1String("J");
}

TRegrasCliente::TDocumento TRegrasCliente::VerificaDocumento(const QString& doc, const QString& tipo, const QString& uf,
                                                             bool pesquisa, bool bloqueia)
{
    TDocumento r;
    r.tipo = tipo;
    const bool estrangeiro = uf == QLatin1String("EX");
    // The incomplete check comes before the blank one, and it is skipped for a foreign customer or
    // a search key. It uses the type given, so eleven digits typed under "J" are refused here as
    // incomplete before the length can change the type.
    if (!doc.isEmpty() && !estrangeiro && !pesquisa
        && ((tipo == QLatin1String("F") && doc.size() <= 10) || (tipo == QLatin1String("J") && doc.size() < 14))) {
        r.veredito = TVereditoCliente::Recusa(QStringLiteral("CNPJ/CPF incompleto."), false);
        r.segue = false;
        return r;
    }
    if (doc.isEmpty()) {
        // A blank document is refused when it is a search key or blocking is on; otherwise it is
        // only warned. In both cases segue is false.
        r.veredito = pesquisa || bloqueia ? TVereditoCliente::Recusa(QStringLiteral("CNPJ/CPF não pode ficar em branco."), false)
                                          : TVereditoCliente::Avisa(QStringLiteral("Atenção: CNPJ/CPF está em branco."));
        r.segue = false;
        return r;
    }
    // The length overrides the given type: 11 digits gives "F", 14 gives "J", and any other length
    // keeps the caller's type.
    if (doc.size() == 11)
        r.tipo = QStringLiteral("F");
    else if (doc.size() == 14)
        r.tipo = QStringLiteral("J");
    // A foreign customer or a search key keeps the deduced type and is not validated.
    if (estrangeiro || pesquisa)
        return r;
    QString erro;
    // Only "F" and "J" are validated; any other type passes with no error.
    if (r.tipo == QLatin1String("F") && !ValidaCpfCnpj(doc, QStringLiteral("F")))
        erro = QStringLiteral("CPF inválido.");
    else if (r.tipo == QLatin1String("J") && !ValidaCpfCnpj(doc, QStringLiteral("J")))
        erro = QStringLiteral("CGC inválido.");
    if (erro.isEmpty())
        return r;
    // Under blocking, an invalid number is refused, cleared and stops the further checks. Without
    // blocking it is only warned, and segue stays true.
    if (bloqueia) {
        r.veredito = TVereditoCliente::Recusa(erro, true);
        r.segue = false;
    } else {
        r.veredito = TVereditoCliente::Avisa(erro);
    }
    return r;
}

TVereditoCliente TRegrasCliente::DocumentoRepetido(const QString& tipo, const QString& regra)
{
    // Any type but "J" gets the CPF message. An empty rule refuses just as "0" and "2" do.
    const QString msg = tipo == QLatin1String("J") ? QStringLiteral("CGC já informado.") : QStringLiteral("CPF já informado.");
    if (regra.isEmpty() || regra == QLatin1String("0") || regra == QLatin1String("2"))
        return TVereditoCliente::Recusa(msg, true);
    if (regra == QLatin1String("1"))
        return TVereditoCliente::Avisa(msg);
    return TVereditoCliente::Ok();
}

bool TRegrasCliente::DispensaInscricao(const QString& ie, const QString& tipo)
{
    // Matches are exact and case-sensitive, and both spellings of "NÃO INSCRITO" are accepted. A
    // person is dispensed whatever is typed.
    return ie == QLatin1String("ISENTO") || ie == QLatin1String("NAO INSCRITO") || ie == QStringLiteral("NÃO INSCRITO")
           || tipo == QLatin1String("F");
}

TVereditoCliente TRegrasCliente::VerificaInscricao(const QString& ie, const QString& uf, bool bloqueia)
{
    // A blank registration is refused with clearing only under blocking. State "EX" skips the
    // validation but not this blank check.
    if (ie.isEmpty())
        return bloqueia ? TVereditoCliente::Recusa(QStringLiteral("Inscrição estadual não pode ficar em branco."), true)
                        : TVereditoCliente::Avisa(QStringLiteral("Atenção: Inscrição estadual está em branco."));
    if (uf != QLatin1String("EX") && !FValidaInscricaoEstadual(ie, uf)) {
        const QString erro = QStringLiteral("Inscrição estadual inválida para o estado.");
        return bloqueia ? TVereditoCliente::Recusa(erro, true) : TVereditoCliente::Avisa(erro);
    }
    return TVereditoCliente::Ok();
}

QString TRegrasCliente::ErroLimiteCredito(double valor, bool obrigatorio)
{
    // When the limit is mandatory, zero is refused. When it is optional, zero is accepted and only
    // a negative value is refused.
    if (obrigatorio)
        return valor <= 0 ? QStringLiteral("O limite de crédito deve ser maior que zero.") : QString();
    return valor < 0 ? QStringLiteral("Limite de crédito não pode ser menor que zero.") : QString();
}

bool TRegrasCliente::FaltaNascimento(const QString& tipo, const QString& obrigatorio)
{
    return tipo == QLatin1String("F") && obrigatorio == QLatin1String("S");
}

TRegrasCliente::TCampoCelular TRegrasCliente::CampoCelularRecusado(const QString& numero, const QString& prefixo,
                                                                   bool malaDireta, QString& texto)
{
    // The area-code check comes first, so "123" with no code under mailing reports Prefixo, not
    // Numero. An empty number passes both checks.
    if (!numero.isEmpty() && prefixo.isEmpty() && malaDireta) {
        texto = QStringLiteral("Se informar o celular deverá também informar seu código DDD.");
        return TCampoCelular::Prefixo;
    }
    // One to three characters are refused; an empty number and anything of four or more characters
    // pass.
    if (numero.size() >= 1 && numero.size() <= 3) {
        texto = QStringLiteral("Número de celular inválido.");
        return TCampoCelular::Numero;
    }
    texto.clear();
    return TCampoCelular::Nenhum;
}

bool TRegrasCliente::NaFaixaDaOperadora(const QString& numero, const QString& prefixoInicial, const QString& prefixoFinal)
{
    // The first two characters are compared as text. For example, "1198..." gives "11", which lies
    // inside "11".."19". An empty end prefix leaves the range open upwards.
    const QString inicio = numero.left(2);
    return !(inicio < prefixoInicial || (!prefixoFinal.isEmpty() && inicio > prefixoFinal));
}

QStringList TRegrasCliente::AvisosEmail(const QString& email)
{
    QStringList avisos;
    if (email.isEmpty())
        avisos << QStringLiteral("Campo e-mail está em branco.");
    if (!email.contains(QLatin1Char('@')) || email != email.toLower())
        avisos << QStringLiteral("O e-email informado não é válido.");
    return avisos;
}

QString TRegrasCliente::ErroCartao(const QString& numero)
{
    // An empty number is accepted; any non-digit, including a blank or a sign, is refused.
    if (!numero.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]+$")).match(numero).hasMatch())
        return QStringLiteral("O cartão só pode conter números.");
    return QString();
}

QString TRegrasCliente::VerificaVencimento(QString& dia)
{
    // An empty day stays empty and is accepted. Only a day that passes both checks is rewritten
    // through ZeroEsquerda; a refused one is left as typed.
    if (dia.isEmpty())
        return QString();
    if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(dia).hasMatch())
        return QStringLiteral("O vencimento só pode conter números.");
    const int n = dia.toInt();
    // "0" and "32" are refused, and "31" is accepted.
    if (n < 1 || n > 31)
        return QStringLiteral("O vencimento tem que ser menor que 31 e maior que zero.");
    dia = ZeroEsquerda(dia, 2);
    return QString();
}

QDate TRegrasCliente::RenovacaoInclusao(const QDate& movimento, int validadeDias)
{
    // Example: a movement date of 10/01 with 30 days gives 09/02. Zero or negative days give an
    // invalid date.
    return validadeDias > 0 ? movimento.addDays(validadeDias) : QDate();
}

bool TRegrasCliente::RenovacaoFixa(const QDate& renovacao, const QDate& movimento, int validadeDias)
{
    // The comparison is strict, so on the renewal day itself the date is no longer fixed.
    return renovacao.isValid() && validadeDias > 0 && movimento < renovacao;
}

bool TRegrasCliente::CodigoDigitado(const QString& codClienteEmp)
{
    // Blanks around "M" are ignored, but case is not.
    return codClienteEmp.trimmed() == QLatin1String("M");
}

QString TRegrasCliente::TextoSituacao(bool bloqueado, bool desativado)
{
    if (!bloqueado && !desativado)
        return QString();
    return bloqueado && desativado ? QStringLiteral("(Bloq./Desat.)")
           : bloqueado            ? QStringLiteral("(Bloqueado)")
                                  : QStringLiteral("(Desativado)");
}

QString TRegrasCliente::TextoResponsavel(const QString& usuario, const QDate& liberacao)
{
    return !usuario.isEmpty() && liberacao.isValid()
               ? QStringLiteral("Usuário responsável:  ") + usuario + QStringLiteral(" - ")
                     + liberacao.toString(QStringLiteral("dd/MM/yyyy"))
               : QString();
}

int TRegrasCliente::ItemTipoCliente(const QVariant& tipo)
{
    if (tipo.isNull())
        return 0;
    const int t = tipo.toInt();
    // 1 to 7 keep their item. 0, negatives, 8 and above, and texts that toInt reads as 0 all go to
    // item 8.
    return t >= 1 && t <= 7 ? t : 8;
}

TRegrasCliente::TBotoesNivel TRegrasCliente::BotoesDoNivel(const QString& nivel, bool empresaRestrita)
{
    // Example: "2" with a restricted company enables Inc, Cons, Pesq and Lista, disables Alt and
    // Exc, and puts the focus on BtInc. A level outside "0" to "3" disables every button, leaves
    // SoSair false and gives no focus.
    const bool n3 = nivel == QLatin1String("3"), n2 = nivel == QLatin1String("2"), n1 = nivel == QLatin1String("1");
    TBotoesNivel r;
    r.Botoes = {{"BtInc", n3 || n2},  {"BtAlt", n3 || (n2 && !empresaRestrita)}, {"BtExc", n3},
                {"BtCons", n3 || n2 || n1}, {"BtPesq", n3 || n2 || n1},            {"BtLista", n3 || n2}};
    r.SoSair = nivel == QLatin1String("0");
    r.Foco = n3 || n2 ? "BtInc" : n1 ? "BtCons" : nullptr;
    return r;
}

QList<QPair<const char*, bool>> TRegrasCliente::BotoesDoMomento(TMomento momento, bool consulta)
{
    // Each moment lists only the buttons it changes. Escolhido leaves BtAlt and BtExc as the
    // options set them.
    switch (momento) {
    case TMomento::Ocioso:
        return {{"BtOk", false},       {"BtCancelar", false}, {"BtProximo", false},  {"BtAnterior", false},
                {"BtImprimir", false}, {"btExportar", false}, {"BtImportar", false}, {"BtReceitas", false},
                {"BtIncluirFoto", false}, {"BtProcura", true}, {"BtEtiqueta", true}};
    case TMomento::Opcao:
        return {{"BtCancelar", true}, {"BtOk", !consulta}, {"BtAlt", false},      {"BtExc", false},
                {"BtCons", false},    {"BtPesq", false},   {"BtInc", false},      {"BtLista", false},
                {"BtAnterior", false}, {"BtProximo", false}, {"BtProcura", false}, {"BtEtiqueta", false},
                {"BtReceitas", false}, {"btExportar", false}};
    case TMomento::Escolhido:
        return {{"BtInc", false},     {"BtPesq", false},     {"BtLista", false},    {"BtCons", false},
                {"BtOk", false},      {"BtProcura", false},  {"BtEtiqueta", false}, {"BtCancelar", true},
                {"BtAnterior", true}, {"BtProximo", true},   {"BtImprimir", true},  {"BtFichaCadastral", true},
                {"BtIncluirFoto", true}};
    }
    // This is reached only for a value outside the three moments, and the empty list changes
    // nothing.
    return {};
}

QList<QPair<const char*, bool>> TRegrasCliente::BotoesDoCliente(bool navega, bool temCodigo, bool receitasVisiveis)
{
    QList<QPair<const char*, bool>> botoes = {{"BtAnterior", navega},
                                              {"BtProximo", navega},
                                              {"BtImprimir", navega},
                                              {"BtFichaCadastral", navega && temCodigo},
                                              {"BtReceitas", navega && receitasVisiveis}};
    // Ok is closed only while browsing; otherwise its state is left alone.
    if (navega)
        botoes.append({"BtOk", false});
    return botoes;
}

TRegrasCliente::TChaveBusca TRegrasCliente::ProximaChave(const QString& atual)
{
    static const TChaveBusca chaves[] = {
        {"CodCliente", false, false, false, "Para procurar pelo CNPJ/CPF tecle F7"},
        {"CGCCPF", true, false, false, "Para procurar pelo nome fantasia tecle F7"},
        {"NomeFantasia", false, true, false, "Para procurar pelo telefone tecle F7"},
        {"Fone", false, false, true, "Para procurar pelo código tecle F7"},
    };
    const int n = int(std::size(chaves));
    // The loop stops before the last entry, so "Fone" falls through to the code entry, as does any
    // unknown field. For example, "CGCCPF" gives "NomeFantasia" and "Fone" gives "CodCliente".
    for (int i = 0; i < n - 1; ++i)
        if (atual == QLatin1String(chaves[i].Campo))
            return chaves[i + 1];
    return chaves[0];
}

QString TRegrasCliente::DicaDoCampo(const QString& campo)
{
    static const QHash<QString, QString> dicas = {
        {QStringLiteral("CodClasCli"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir uma classificação.")},
        {QStringLiteral("CodSegmento"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir um segmento.")},
        {QStringLiteral("CodVendend1"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir um vendedor.")},
        {QStringLiteral("CodTranspt"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir uma transportadora.")},
        {QStringLiteral("CodPrazo"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir um prazo.")},
        {QStringLiteral("CtCtBred"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir uma conta contábil.")},
        {QStringLiteral("CodCidade"), QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir uma cidade.")},
    };
    // Field names must match the keys exactly; any other name gets an empty hint.
    return dicas.value(campo);
}

QString TRegrasCliente::DicaEndereco() { return QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"); }

QString TRegrasCliente::DicaDadosIniciais(bool inclusao, bool pesquisa)
{
    // Inclusion takes precedence over search, so with both true the CEP hint is returned.
    if (inclusao)
        return QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***");
    return pesquisa ? QString() : QStringLiteral("Para procurar pelo CNPJ/CPF tecle F7");
}
