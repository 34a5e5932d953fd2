/*
 * Holds the salesperson register's rules apart from the screen: the CNPJ/CPF and state
 * registration checks, how the lunch hours and kind are stored and shown, the listing lines, what
 * choosing a kind does, and whether the installation shows the supplier. Each function takes plain
 * texts and flags and answers a result for the screen to apply. The database is reached only
 * through the cadastrado and campo callbacks the caller passes in.
 */
#include "registers/commercial/RegrasCdVende.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/PastaPrograma.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

TConferenciaDocumentoVendedor FConfereDocumentoVendedor(const QString& digitos, const QString& tipo, bool inclusao,
                                                        const QString& gravado, const QString& bloqueio,
                                                        const std::function<bool(const QString&)>& cadastrado)
{
    using C = TConferenciaDocumentoVendedor;
    C r;
    // Checked first, so a blank field gets its own outcome (Branco) and a message with no title.
    if (digitos.isEmpty()) {
        r.Fim = C::Branco;
        r.Mensagem = QStringLiteral("O CNPJ/CPF não pode ficar em branco!");
        return r;
    }
    // Anything but exactly 11 or 14 digits is incomplete, and so are 11 digits typed as "J".
    // Fourteen digits typed as "F" pass and are reported as "J" below.
    const bool incompleto = (tipo == QStringLiteral("F") && digitos.size() < 11)
                            || (tipo == QStringLiteral("J") && digitos.size() < 14)
                            || (digitos.size() != 11 && digitos.size() != 14);
    if (incompleto) {
        r.Fim = C::Recusa;
        r.Mensagem = QStringLiteral("CNPJ/CPF incompleto!");
        r.Titulo = QStringLiteral("Atenção");
        return r;
    }
    // The length, not the type typed, picks the validation rule and what TipoPessoa reports.
    r.TipoPessoa = digitos.size() == 11 ? QStringLiteral("F") : QStringLiteral("J");
    if (!ValidaCpfCnpj(digitos, r.TipoPessoa)) {
        r.Fim = C::Recusa;
        r.Mensagem = r.TipoPessoa == QStringLiteral("F") ? QStringLiteral("CPF Inválido!") : QStringLiteral("CGC Inválido!");
        r.Titulo = QStringLiteral("Atenção");
        return r;
    }
    // From here on the document is valid, so the field shows the digits alone even when a
    // duplicate is found next.
    r.SoDigitos = true;
    // Only a new salesperson or a changed document is looked up, so saving an unchanged one does
    // not find itself. With bloqueio "1" the message is given but Fim stays Aceita.
    if ((inclusao || digitos != gravado) && cadastrado(digitos)) {
        r.Mensagem = QStringLiteral("CPF/CNPJ já cadastrado!");
        if (bloqueio != QStringLiteral("1"))
            r.Fim = C::Recusa;
    }
    return r;
}

QString FHoraVendedorMostrada(const QString& gravada)
{
    // ZeroEsquerda brings the stored text to 6 characters before it is cut 2/2/2; for example,
    // "123000" shows as "12:30:00".
    const QString h = ZeroEsquerda(gravada.trimmed(), 6);
    return h.left(2) + QLatin1Char(':') + h.mid(2, 2) + QLatin1Char(':') + h.mid(4, 2);
}

QString FHoraVendedorGravada(const QString& digitada)
{
    // The reverse of the shown form: colons and spaces go, so "12:30:00" is stored as "123000".
    QString h = digitada.trimmed().remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    return ZeroEsquerda(h, 6);
}

QString FTipoVendedorMostrado(const QString& gravado)
{
    const QString tipo = gravado.trimmed();
    // An empty kind, or one not found in "ACSR", shows as "V".
    return tipo.isEmpty() || !QStringLiteral("ACSR").contains(tipo) ? QStringLiteral("V") : tipo;
}

QString FTipoPessoaDoDocumento(const QString& documento)
{
    const qsizetype n = documento.trimmed().size();
    // Only the trimmed length counts: 11 gives "F", 14 gives "J", and any other length an empty
    // type.
    return n == 11 ? QStringLiteral("F") : n == 14 ? QStringLiteral("J") : QString();
}

QList<TTextoListaVendedor> FLinhasListaVendedor(const std::function<QString(const char*)>& campo, const QString& cidade,
                                                const QString& rota)
{
    // The CEP keeps its digits only and prints as five, a dash and three ("12345678" gives
    // "12345-678"). The first line holds the codes and address, the second the city, CEP, phone,
    // commission and route, and a blank third line follows.
    const QString cep = FSoNumeros(campo("CEP"));
    return {{campo("CODVENDEDOR"), 0},
            {campo("NOME").left(35), 5},
            {campo("ENDERECO").left(42), 41},
            {campo("BAIRRO"), 84},
            {campo("ESTADO"), 119},
            {campo("CODCIDADE"), 125},
            {campo("CODROTA"), 131, true},
            {cidade.isEmpty() ? QStringLiteral("-") : cidade, 0},
            {cep.left(5) + QLatin1Char('-') + cep.mid(5, 3), 41},
            {campo("TELEFONE"), 84},
            {campo("COMISSAO"), 121},
            {rota.isEmpty() ? QStringLiteral("-") : rota, 131, true},
            {QString(), 0, true}};
}

bool FInstalacaoComFornecedor(const QString& nomeEmpresa)
{
    // Dudorer.ini is read from the program folder on each call. A missing key gives an empty text,
    // and an empty setting never matches any company name.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString instalacao = ini.value(QStringLiteral("Vendedores/EmpresaComFornecedor")).toString().trimmed();
    return !instalacao.isEmpty() && instalacao.compare(nomeEmpresa.trimmed(), Qt::CaseInsensitive) == 0;
}

TEfeitoTipoVendedor FEfeitoTipoVendedor(const QString& tipo)
{
    TEfeitoTipoVendedor e;
    // Only "V" and "C" keep a password, and "C" also takes the focus to it. "R" marks the network
    // member, and every other kind clears the password.
    const bool comSenha = tipo == QLatin1String("V") || tipo == QLatin1String("C");
    e.rede = tipo == QLatin1String("R");
    e.limpaSenha = !comSenha;
    e.senhaAberta = comSenha;
    e.focaSenha = tipo == QLatin1String("C");
    return e;
}

TConferenciaInscricaoVendedor FConfereInscricaoVendedor(const QString& inscricao, const QString& tipoPessoa,
                                                        const QString& uf, bool bloqueia)
{
    using C = TConferenciaInscricaoVendedor;
    // Each check returns at once, in a fixed order: exempt or natural person, no state, blank
    // registration, unknown state, then the state's own rule.
    if (inscricao.contains(QLatin1String("ISENT")) || tipoPessoa == QLatin1String("F"))
        return {};
    if (uf.isEmpty())
        return {C::PedeEstado, QString(), false};
    if (inscricao.isEmpty())
        return bloqueia ? C{C::Recusa, QStringLiteral("Inscrição estadual não pode ficar em branco!"), false}
                        : C{C::Avisa, QStringLiteral("Atenção: Inscrição estadual está em branco!"), false};
    static const QStringList estados{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    // A code outside these 27 answers EstadoInvalido with Limpa set, whatever bloqueia says.
    if (!estados.contains(uf))
        return {C::EstadoInvalido, QStringLiteral("Estado inválido favor verificar."), true};
    if (FValidaIEPorEstado(inscricao, uf))
        return {};
    const QString texto = QStringLiteral("Inscrição estadual inválida para o estado!");
    // Only a refused registration is emptied (Limpa). A warning leaves the text as typed.
    return bloqueia ? C{C::Recusa, texto, true} : C{C::Avisa, texto, false};
}
