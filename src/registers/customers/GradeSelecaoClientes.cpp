#include "registers/customers/GradeSelecaoClientes.h"

#include "core/FuncoesNumero.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ConsultasFiltroCl.h"
#include "registers/customers/SqlSelecaoClientes.h"
#include "registers/customers/UltimaVendaClientes.h"

#include <QDate>
#include <QHash>
#include <QVariantMap>

namespace {

bool NoAniversarioSelecao(const QDate& nascimento, int ini, int fim)
{
    if (!nascimento.isValid())
        return false;
    const int md = nascimento.month() * 100 + nascimento.day();
    return ini <= fim ? (md >= ini && md <= fim) : (md >= ini || md <= fim);
}

} // namespace

TGradeSelecaoClientes::TGradeSelecaoClientes(TConexao* conexao, QVector<TColunaSelecaoCl> colunas)
    : m_conexao(conexao), m_colunas(std::move(colunas))
{
}

std::unique_ptr<TQuery> TGradeSelecaoClientes::AbreSelecao(TConexao* conexao, const TCriteriosSelecao& criterios)
{
    const TSqlSelecao s = TSqlSelecaoClientes::Monta(criterios);
    auto q = std::make_unique<TQuery>();
    q->SetConnection(conexao);
    q->SQL().SetText(s.Sql);
    for (const auto& p : s.Parametros)
        q->ParamByName(p.first).SetValue(p.second);
    q->Open();
    return q;
}

QStringList TGradeSelecaoClientes::Titulos() const
{
    QStringList titulos;
    for (const TColunaSelecaoCl& d : m_colunas)
        titulos << d.titulo;
    return titulos;
}

QString TGradeSelecaoClientes::TextoTotal(double total)
{
    return QString::number(total, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

TGradeSelecaoClientes::TResultado TGradeSelecaoClientes::Carrega(TQuery& selecao, int ini, int fim,
                                                                 const std::function<void(int)>& avanca,
                                                                 const std::function<bool()>& para) const
{
    // Each other table once, by key.
    const TConsultasFiltroCl consultas(m_conexao);
    QHash<QString, QHash<QString, QVariantMap>> lookups;
    for (const TColunaSelecaoCl& d : m_colunas) {
        if (d.tabela == QLatin1String("CLIENTE") || lookups.contains(d.tabela) || !TConsultasFiltroCl::TabelaLigada(d.tabela))
            continue;
        lookups.insert(d.tabela, consultas.LinhasTabelaLigada(d.tabela));
    }
    // The last invoiced sale of every customer in one grouped query.
    QHash<QString, QString> ultimaVenda;
    for (const TColunaSelecaoCl& d : m_colunas)
        if (d.tabela == QLatin1String("CLIENTE") && d.campo == QLatin1String("DT_ULTVENDA")) {
            try {
                ultimaVenda = FUltimasVendasClientes(m_conexao);
            } catch (const std::exception&) {
            }
            break;
        }

    const bool aniversario = ini > 0 && fim > 0;
    TResultado r;
    r.totais.fill(0.0, m_colunas.size());
    int posicao = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        avanca(++posicao);
        if (aniversario) {
            if (!NoAniversarioSelecao(selecao.FieldByName(QStringLiteral("DT_NASCIMENTO")).AsDate(), ini, fim))
                continue;
            ++r.aniversarios;
        }
        QStringList linha;
        for (int c = 0; c < m_colunas.size(); ++c) {
            const TColunaSelecaoCl& d = m_colunas.at(c);
            QString valor;
            if (d.tabela == QLatin1String("CLIENTE")) {
                if (!d.campo.isEmpty()) {
                    if (d.campo == QLatin1String("DT_ULTVENDA"))
                        valor = ultimaVenda.value(selecao.FieldByName(QStringLiteral("CODCLIENTE")).AsString());
                    else if (TField* f = selecao.FindField(d.campo))
                        valor = TConsultasFiltroCl::TextoValor(*f, d.tamanho);
                }
            } else if (TConsultasFiltroCl::TabelaLigada(d.tabela)) {
                TField* f = selecao.FindField(TConsultasFiltroCl::ChaveCliente(d.tabela));
                const QString k = f ? f->AsString().trimmed() : QString();
                if (!k.isEmpty())
                    valor = lookups.value(d.tabela).value(k).value(d.campo).toString();
            }
            if (d.totaliza)
                r.totais[c] += FTextoParaValor(valor);
            linha << valor;
        }
        r.linhas << linha;
        if (para())
            break;
    }
    return r;
}
