/*
 * Holds the e-commerce parameters and loads them. Agreements are stored as
 * "operadora;forma=convenio" texts, and payment forms are a list of owned items. Delivery services
 * are "code=description" texts, with codes 0 to 2 fixed. Carrega reads ParaECom and its three
 * child tables through queries on the object's connection. CarregaOuPadrao returns default
 * parameters when there is no connection, no result or a std::exception.
 */
#include "registers/products/ecommerce/ParamECommerce.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

void TConveniosParamECommerce::DefineConvenio(int operadora, int forma, const QString& convenio)
{
    // The counts stay one past the highest index seen and never shrink. For example, operadora 2
    // with forma 0 raises QtdeOperadoras to at least 3 and QtdeFormas to at least 1.
    QtdeOperadoras = qMax(QtdeOperadoras, operadora + 1);
    QtdeFormas = qMax(QtdeFormas, forma + 1);
    // The key for that example is "2;0=". An existing entry is replaced, otherwise one is
    // appended, so each pair appears once.
    const QString nome = QStringLiteral("%1;%2=").arg(operadora).arg(forma);
    for (QString& s : Itens)
        if (s.startsWith(nome)) {
            s = nome + convenio;
            return;
        }
    Itens << nome + convenio;
}

QString TConveniosParamECommerce::Convenio(int operadora, int forma) const
{
    // The trailing "=" stops "1;1=" from matching an entry for "1;10".
    const QString nome = QStringLiteral("%1;%2=").arg(operadora).arg(forma);
    for (const QString& s : Itens)
        if (s.startsWith(nome))
            return s.mid(nome.size());
    // An absent pair gives an empty string.
    return QString();
}

void TConveniosParamECommerce::Limpa()
{
    Itens.clear();
    QtdeOperadoras = 0;
    QtdeFormas = 0;
}

void TListaFormaParamECommerce::AdicionaForma(int forma, const QString& dentro, const QString& fora)
{
    auto f = std::make_unique<TFormaParamECommerce>();
    f->FormaPgto = forma;
    f->CodOperDentroEstado = dentro;
    f->CodOperForaEstado = fora;
    // The list owns each form.
    m_itens.push_back(std::move(f));
}

const TFormaParamECommerce* TListaFormaParamECommerce::Forma(int forma) const
{
    // The first form with that FormaPgto is returned, or nullptr when none matches.
    for (const auto& f : m_itens)
        if (f->FormaPgto == forma)
            return f.get();
    return nullptr;
}

void TServicosEntregaParamECommerce::Limpa()
{
    // This resets the list to the three fixed services.
    Itens = QStringList{QStringLiteral("0="), QStringLiteral("1=Sedex"), QStringLiteral("2=e-Sedex")};
}

void TServicosEntregaParamECommerce::DefineServico(int codigo, const QString& descricao)
{
    // Codes below 3, negatives included, throw. Code 5 is kept as "5=description", replacing any
    // earlier entry.
    if (codigo < 3)
        throw Exception(QStringLiteral("O serviço de entrega de código %1 é fixo e não pode ser alterado.").arg(codigo));
    const QString nome = QString::number(codigo) + QLatin1Char('=');
    for (QString& s : Itens)
        if (s.startsWith(nome)) {
            s = nome + descricao;
            return;
        }
    Itens << nome + descricao;
}

std::unique_ptr<TQueryBdeDbExpress> TDadosParamECommerce::CriaConsulta(const QString& sql)
{
    // The query is bound to this object's connection and owned by the caller.
    auto q = std::make_unique<TQueryBdeDbExpress>(m_conexao);
    q->SQL().SetText(sql);
    return q;
}

std::unique_ptr<TParamECommerce> TDadosParamECommerce::CarregaOuPadrao(TConexao* conexao)
{
    try {
        // A null connection, a null result or a std::exception gives default parameters; other
        // exception types still propagate.
        if (conexao)
            if (auto p = TDadosParamECommerce(conexao).Carrega())
                return p;
    } catch (const std::exception&) {
    }
    return std::make_unique<TParamECommerce>();
}

std::unique_ptr<TParamECommerce> TDadosParamECommerce::Carrega()
{
    auto p = std::make_unique<TParamECommerce>();
    {
        auto q = CriaConsulta(QStringLiteral("select ProdPaiFilho, UtilizaECom, FilialSincronizacao, CodOperDentroEstado, "
                                             "CodOperForaEstado, CaminhoRavePedido, GrupoProdNSincronizar from ParaECom"));
        q->Open();
        // An empty ParaECom leaves the defaults. The flags are true only for exactly "S".
        if (!q->IsEmpty()) {
            auto t = [&](const char* c) { return q->FieldByName(QString::fromLatin1(c)).AsString(); };
            p->ProdPaiFilho = t("PRODPAIFILHO") == QLatin1String("S");
            p->UtilizaECom = t("UTILIZAECOM") == QLatin1String("S");
            p->FilialSincronizacao = t("FILIALSINCRONIZACAO");
            p->CodOperDentroEstado = t("CODOPERDENTROESTADO");
            p->CodOperForaEstado = t("CODOPERFORAESTADO");
            p->CaminhoRavePedido = t("CAMINHORAVEPEDIDO");
            // Commas become line breaks and quotes are dropped before splitting, so "01","02"
            // gives 01 and 02. Items are not trimmed individually, and a blank value leaves the
            // list unset.
            QString grupos = t("GRUPOPRODNSINCRONIZAR");
            grupos.replace(QLatin1Char(','), QLatin1Char('\n'));
            grupos.remove(QLatin1Char('"'));
            grupos = grupos.trimmed();
            if (!grupos.isEmpty())
                p->GruposNaoSincronizar = grupos.split(QLatin1Char('\n'));
        }
    }
    {
        auto q = CriaConsulta(QStringLiteral("select Operadora, FormaPgto, Convenio from ParaECom_Convenio"));
        q->Open();
        // Each collection is cleared before loading, so table rows replace its previous contents.
        p->Convenios.Limpa();
        for (; !q->Eof(); q->Next())
            p->Convenios.DefineConvenio(q->FieldByName(QStringLiteral("OPERADORA")).AsInteger(),
                                        q->FieldByName(QStringLiteral("FORMAPGTO")).AsInteger(),
                                        q->FieldByName(QStringLiteral("CONVENIO")).AsString());
    }
    {
        auto q = CriaConsulta(QStringLiteral("select FormaPgto, CodOperDentroEstado, CodOperForaEstado "
                                             "from ParaECom_TipoOperacao order by FormaPgto"));
        q->Open();
        p->Formas.Limpa();
        for (; !q->Eof(); q->Next())
            p->Formas.AdicionaForma(q->FieldByName(QStringLiteral("FORMAPGTO")).AsInteger(),
                                    q->FieldByName(QStringLiteral("CODOPERDENTROESTADO")).AsString(),
                                    q->FieldByName(QStringLiteral("CODOPERFORAESTADO")).AsString());
    }
    {
        // A row with a code below 3 makes DefineServico throw, which ends Carrega.
        auto q = CriaConsulta(QStringLiteral("select Codigo, Descricao from ParaECom_ServicoEntrega order by Codigo"));
        q->Open();
        p->ServicosEntrega.Limpa();
        for (; !q->Eof(); q->Next())
            p->ServicosEntrega.DefineServico(q->FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                                             q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    }
    return p;
}
