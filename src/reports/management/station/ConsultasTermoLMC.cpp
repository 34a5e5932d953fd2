/*
 * Reads and keeps the branch's fuel-book order number in FILIAIS.ORDEMLMC, reads the branch's
 * registration data with the summed capacity of its tanks, and formats the typed values of an
 * opening or closing term into a TDadosTermoLMC. PLeDadosFilial and PDadosDigitados fill the same
 * struct, and the city at the start of the issue line comes from the branch data, so
 * PLeDadosFilial has to run first.
 */
#include "reports/management/station/ConsultasTermoLMC.h"

#include "core/FuncoesData.h"
#include "core/ValorExtenso.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

namespace ConsultasTermoLMC
{

int FOrdemLMC(TConexao* conexao, const QString& empresa)
{
    TQueryBdeDbExpress q(conexao);
    // coalesce turns a null ORDEMLMC into 0. An unregistered branch returns no row, and the
    // IsEmpty check below maps that to 0 as well.
    q.SQL().SetText(QStringLiteral("select coalesce(filiais.ordemlmc, 0) as Numordem from filiais where filiais.codempresa "
                                   "= :PCodEmpresa"));
    q.Params().Items(0).SetValue(empresa);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("NUMORDEM")).AsInteger();
}

void PGravaOrdemLMC(TConexao* conexao, const QString& empresa, int ordem)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("update filiais set filiais.ordemlmc = :POrdemLMC where filiais.codempresa = "
                                   ":PCodEmpresa"));
    // Parameters are bound by position, in the order they appear in the text: item 0 is :POrdemLMC
    // and item 1 is :PCodEmpresa.
    q.Params().Items(0).SetValue(ordem);
    q.Params().Items(1).SetValue(empresa);
    q.ExecSQL();
    transacao.Confirma();
}

void PLeDadosFilial(TConexao* conexao, const QString& empresa, TDadosTermoLMC& d)
{
    // A branch without tanks still prints its own data (storage 0).
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select f.nomeempresa, f.endereco, f.numero, f.bairro, f.cep, f.cidade, f.estado, f.inscest, f.cgc, "
        "f.inscmunicipal, f.registrojunta, f.socioprincipal, f.cpfprincipal, f.nomecontadorprincipal, f.crcprincipal, "
        "(select coalesce(sum(t.capacidade), 0) from tanques t where t.codempresa = f.codempresa) as armazenamento from "
        "filiais f where f.codempresa = :PCodEmpresa"));
    q.Params().Items(0).SetValue(empresa);
    q.Open();
    // Each column is trimmed. On an empty result every field becomes an empty QString, so no field
    // of a missing row is read.
    auto t = [&q](const char* c) { return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    d.NomeEmpresa = t("NOMEEMPRESA");
    // Address and number are joined with a space and trimmed again, so a blank number leaves no
    // trailing space.
    d.Endereco = (t("ENDERECO") + QLatin1Char(' ') + t("NUMERO")).trimmed();
    d.Bairro = t("BAIRRO");
    d.Cep = t("CEP");
    d.Cidade = t("CIDADE");
    d.Estado = t("ESTADO");
    d.InscEst = t("INSCEST");
    d.Cgc = t("CGC");
    d.InscMunicipal = t("INSCMUNICIPAL");
    d.RegistroJunta = t("REGISTROJUNTA");
    d.SocioPrincipal = t("SOCIOPRINCIPAL");
    d.CpfPrincipal = t("CPFPRINCIPAL");
    d.NomeContadorPrincipal = t("NOMECONTADORPRINCIPAL");
    d.CrcPrincipal = t("CRCPRINCIPAL");
    d.Armazenamento = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ARMAZENAMENTO")).AsFloat();
}

void PDadosDigitados(TDadosTermoLMC& d, const QDate& emissao, const QString& folhasTexto, bool abertura, int ordem,
                     const QString& distribuidora)
{
    // Built as city, two-digit day, month name and four-digit year, then cut to 50 characters.
    // With d.Cidade still empty, the text starts with ", ".
    d.CidadeData = (d.Cidade + QStringLiteral(", ") + emissao.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
                    FNomeMesTexto(emissao.toString(QStringLiteral("MM"))) + QStringLiteral(" de ") +
                    emissao.toString(QStringLiteral("yyyy")))
                       .left(50);
    // toInt gives 0 for non-numeric text. The count in words, the padded number and the closing
    // sheet then become zero, while NumFolhas still starts with the text as typed.
    const int folhas = folhasTexto.toInt();
    d.NumFolhas = (folhasTexto + QStringLiteral(" ( ") + FValorExtenso(folhas, true).trimmed() + QStringLiteral(" )"))
                      .left(100);
    // Padded to six digits, so 250 gives "000250". PDesenhaTermoLMC relies on these six characters
    // followed by a space before the phrase.
    d.QuantFolhas = (QStringLiteral("%1").arg(folhas, 6, 10, QLatin1Char('0')) +
                     (abertura ? QStringLiteral(" e servirá para o lançamento das operações")
                               : QStringLiteral(" e serviu para o lançamento das operações")))
                        .left(60);
    d.Termo = abertura ? QStringLiteral(" Abertura") : QStringLiteral(" Encerramento");
    // An opening term goes on sheet 1 and a closing term on the book's last sheet.
    d.Folha = abertura ? 1 : folhas;
    d.OrdemLMC = ordem;
    d.Distribuidora = distribuidora.left(100);
}

} // namespace ConsultasTermoLMC
