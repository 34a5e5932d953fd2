/*
 * Prints the contracts listing for a period and a customer. For each contract row it shows the
 * customer, the contract date, the authorisation and plate flags and the payment terms. Two
 * further queries per customer add the vehicles and the promotional prices. FFormaPagamento is a
 * static helper that turns the raw payment fields into a single line. PImprime calls it for every
 * row and leaves the line out when it comes back empty. A page break follows each customer, or
 * only the whole listing, depending on ClientePorPagina.
 */
#include "reports/management/station/RelatorioContratos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasContratos.h"

#include <QVariant>

// The report builder is held by reference. The options are copied into a const member, so later
// changes to the caller's struct have no effect.
TRelatorioContratos::TRelatorioContratos(TConstrucaoRelatorio& relatorio, const TOpcoesContratos& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

// Kind 0 is a fixed day. Quinzenal "S" makes it fortnightly, anything else monthly, so (0, "N",
// 10, 5) gives "FORMA DE PAGAMENTO: DIA FIXO NO MES ( DIA DE VENCIMENTO: 10 / CARÊNCIA: 5 )". Kind
// 1 names the term, or marks it as not registered when prazoCadastrado is false. Kind 2 is a
// weekday from 1 (Sunday) to 7 (Saturday).
QString TRelatorioContratos::FFormaPagamento(int tipo, const QString& quinzenal, int diaVenc, int carencia,
                                       const QString& codPrazo, const QString& descricaoPrazo, bool prazoCadastrado,
                                       int diaSemanal)
{
    const QString inicio = QStringLiteral("FORMA DE PAGAMENTO: ");
    switch (tipo) {
    case 0:
        return inicio + (quinzenal == QLatin1String("S") ? QStringLiteral("DIA FIXO QUINZENAL") : QStringLiteral("DIA FIXO NO MES")) +
               QStringLiteral(" ( DIA DE VENCIMENTO: ") + QString::number(diaVenc) + QStringLiteral(" / CARÊNCIA: ") +
               QString::number(carencia) + QStringLiteral(" )");
    case 1:
        return inicio + QStringLiteral("PAGTO. A PRAZO ( ") +
               (prazoCadastrado ? codPrazo + QLatin1Char(' ') + descricaoPrazo : QStringLiteral("FORMA DE PAGTO. NAO CADASTRADA")) +
               QStringLiteral(" )");
    case 2: {
        static const char* const dias[] = {"DOMINGO", "SEGUNDA - FEIRA", "TERCA - FEIRA", "QUARTA - FEIRA",
                                           "QUINTA - FEIRA", "SEXTA - FEIRA", "SABADO"};
        // The check keeps the index inside the seven-entry table. For example, 4 maps to dias[3],
        // "QUARTA - FEIRA".
        if (diaSemanal < 1 || diaSemanal > 7)
            return QString();
        return inicio + QStringLiteral("DIA FIXO SEMANAL ( ") + QString::fromLatin1(dias[diaSemanal - 1]) + QStringLiteral(" )");
    }
    default:
        return QString();
    }
}

void TRelatorioContratos::PImprime()
{
    auto q = ConsultasContratos::FAbreContratos(m_o.DataIni, m_o.DataFim,
                                                m_o.Cliente, m_o.PorNome);
    // With no contracts the builder is told there is no data, and no output is started.
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    // The third title only appears when no customer was chosen.
    m_r.Title3 = m_o.Cliente.isEmpty() ? QStringLiteral("TODOS OS CLIENTE COM CONTRATO") : QString();
    m_r.ColHeader1.clear();
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const bool porPagina = m_o.ClientePorPagina;
    for (; !q->Eof(); q->Next()) {
        // A stop request returns at once, with no page break and no call to FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        const auto texto = [&](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const auto inteiro = [&](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsInteger(); };
        const QString cliente = texto("CODCLIENTE");
        linha(QStringLiteral("CLIENTE...........: ") + cliente + QStringLiteral("  ") + texto("NOME"));
        linha(QStringLiteral("DATA CONTRATO.....: ") + FDataTexto(q->FieldByName(QStringLiteral("DATAAUT")).AsDateTime()));
        linha(QStringLiteral("EXIGE AUTORIZAÇÃO.: ") + (texto("EXIGEAUT") == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NAO")));
        linha(QStringLiteral("EXIGE PLACA.......: ") +
              (texto("PLACAOBRIGATORIA") == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NAO")));
        const QString prazo = texto("CODPRAZO");
        // The term description is only looked up for a non-empty code. An invalid QVariant is what
        // marks the term as not registered. A kind-1 contract with an empty code therefore prints
        // "FORMA DE PAGTO. NAO CADASTRADA".
        const QVariant descricao = prazo.isEmpty() ? QVariant() : ConsultasContratos::FDescricaoPrazo(prazo);
        const QString pagamento =
            FFormaPagamento(q->FieldByName(QStringLiteral("TIPOPAGTO")).IsNull() ? -1 : inteiro("TIPOPAGTO"),
                            texto("PAGTOQUINZENAL"), inteiro("DIAVENC"), inteiro("CARENCIA"), prazo,
                            descricao.toString().trimmed(), descricao.isValid(), inteiro("DIASEMANAL"));
        if (!pagamento.isEmpty())
            linha(pagamento);
        auto placas = ConsultasContratos::FAbrePlacas(cliente);
        if (!placas->IsEmpty()) {
            linha(QString());
            linha(QStringLiteral("VEÍCULOS:"));
            linha(QStringLiteral("PLACA      VEICULO"));
            linha(QString(54, QLatin1Char('-')));
            for (; !placas->Eof(); placas->Next())
                linha(placas->FieldByName(QStringLiteral("PLACA")).AsString().left(7).leftJustified(7) + QString(4, QLatin1Char(' ')) +
                      placas->FieldByName(QStringLiteral("VEICULO")).AsString());
            linha(QString(54, QLatin1Char('-')));
        }
        auto promocoes = ConsultasContratos::FAbrePromocoes(cliente);
        if (!promocoes->IsEmpty()) {
            linha(QString());
            linha(QStringLiteral("PRECOS PROMOCIONAIS:"));
            linha(QStringLiteral("PRODUTO                                  PRECO PROMOC."));
            linha(QString(54, QLatin1Char('-')));
            for (; !promocoes->Eof(); promocoes->Next())
                linha(promocoes->FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
                      promocoes->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(30).leftJustified(30) +
                      QString(6, QLatin1Char(' ')) +
                      FFormataValorMascara(QStringLiteral("######0.000"),
                                           promocoes->FieldByName(QStringLiteral("PRECOPROM")).AsFloat())
                          .rightJustified(11));
            linha(QString(54, QLatin1Char('-')));
        }
        linha(QString());
        // With one customer per page the break follows each customer. Otherwise a single break at
        // 406 closes the listing.
        if (porPagina)
            s.NovaPagina();
    }
    if (!porPagina)
        s.NovaPagina();
    m_r.FinalizaSaida();
}
