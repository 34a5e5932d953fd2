/*
 * Builds the customer selection statement as a list of SQL lines joined by newlines. The statement
 * has the base select list, an optional last-sale column, the joins and a "Where 1 = 1" line, so
 * every later condition can simply begin with "And". Each filled criterion adds its condition
 * line, and its values go through the param lambda. That lambda appends to r.Parametros in call
 * order, so the last-sale values come first, then the filters in the order they are added. FMesDia
 * supplies the birthday bounds.
 */
#include "registers/customers/SqlSelecaoClientes.h"

#include "registers/customers/UltimaVendaClientes.h"

int TSqlSelecaoClientes::FMesDia(const QString& ddmm)
{
    // "05/03" splits into two parts. Text with no slash, or with more than one, returns -1.
    const QStringList partes = ddmm.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 2)
        return -1;
    bool okDia = false, okMes = false;
    const int dia = partes.at(0).trimmed().toInt(&okDia);
    const int mes = partes.at(1).trimmed().toInt(&okMes);
    // 2008 is a leap year: 29/02 is a birthday.
    if (!okDia || !okMes || !QDate(2008, mes, dia).isValid())
        return -1;
    // "29/02" gives 229 and "31/12" gives 1231. Values therefore order by month first, then day.
    return mes * 100 + dia;
}

TSqlSelecao TSqlSelecaoClientes::Monta(const TCriteriosSelecao& c)
{
    TSqlSelecao r;
    QStringList s{QStringLiteral("Select Cliente.*,"),
                  QStringLiteral("Cast(extract(day from Cliente.dt_nascimento) as Integer) As Dia,"),
                  QStringLiteral("Cast(extract(month  from Cliente.dt_nascimento) as Integer) As Mes,"),
                  QStringLiteral("Cidades.Cidade,"),
                  QStringLiteral("CadSegm.Descricao As DESCRICAO,"),
                  QStringLiteral("ClasCli.Descricao As DClasCli,"),
                  QStringLiteral("Operadorascel.nome as DOperadorasCel")};
    auto param = [&r](const QString& nome, const QVariant& valor) { r.Parametros.append({nome, valor}); };
    if (c.UltimaVenda) {
        // The last-sale expression goes in as an extra select column. It begins with a comma
        // because the last base column has none.
        const TSqlUltimaVenda u = FSqlUltimaVenda(QStringLiteral("Cliente.CodCliente"), c.OperacoesVenda);
        s << QStringLiteral(", %1 As UltimaVenda").arg(u.Expressao);
        r.Parametros << u.Parametros;
    }
    s << QStringList{QStringLiteral("From Cliente"),
                     QStringLiteral("Left Join Cidades On Cliente.CodCidade = Cidades.CodCidade"),
                     QStringLiteral("Left Join ClasCli On ClasCli.CodClasCli = Cliente.CodClasCli"),
                     QStringLiteral("Left Join CadSegm On CadSegm.CodSegmento = Cliente.CodSegmento"),
                     QStringLiteral("Left Join operadorascel On Operadorascel.codopcel = cliente.codopcel"),
                     QStringLiteral("Where 1 = 1")};

    // The birthday filter applies only when both bounds parse. A valid result is never below 101,
    // so > 0 only rules out -1.
    const int ini = FMesDia(c.MesIni), fim = FMesDia(c.MesFim);
    if (ini > 0 && fim > 0) {
        const QString mesDia = QStringLiteral(
            "(extract(month from Cliente.dt_nascimento) * 100 + extract(day from Cliente.dt_nascimento))");
        // 01/03 to 31/03 gives Between 301 and 331. 20/12 to 10/01 has ini 1220 greater than fim
        // 110, so the Or form takes days from 1220 up and from 110 down.
        s << (ini <= fim ? QStringLiteral("And (%1 Between :PAnivIni And :PAnivFim)").arg(mesDia)
                         : QStringLiteral("And (%1 >= :PAnivIni Or %1 <= :PAnivFim)").arg(mesDia));
        param(QStringLiteral("PAnivIni"), ini);
        param(QStringLiteral("PAnivFim"), fim);
    }

    if (c.Ordem == TCriteriosSelecao::Numerica) {
        s << QStringLiteral("And (Cliente.CodCliente Between :PCodClienteInic And :PCodClienteFim)");
        // An empty code bound is replaced by the widest code, so only one side of the range needs
        // to be given.
        param(QStringLiteral("PCodClienteInic"), c.ClienteInic.isEmpty() ? QStringLiteral("00000000") : c.ClienteInic);
        param(QStringLiteral("PCodClienteFim"), c.ClienteFim.isEmpty() ? QStringLiteral("99999999") : c.ClienteFim);
    } else if (!c.NomeInicial.trimmed().isEmpty() && !c.NomeFinal.trimmed().isEmpty()) {
        // The table is indexed by Ordem in the enum's order. Slot 0 stays empty because Numerica
        // is handled by the branch above.
        static const char* const colunas[] = {"", "Cliente.Nome", "Cliente.Endereco", "Cliente.NomeFantasia",
                                              "Cidades.Cidade"};
        const QString col = QString::fromLatin1(colunas[c.Ordem]);
        QString a = c.NomeInicial.trimmed(), b = c.NomeFinal.trimmed();
        // Reversed bounds are accepted: "Silva" to "Costa" becomes "Costa" to "Silva".
        if (b < a)
            std::swap(a, b);
        // Every text beginning with the larger bound is inside.
        s << QStringLiteral("And (%1 >= :PCodClienteInic And (%1 <= :PCodClienteFim Or %1 Starting With :PCodClienteFim2))")
                 .arg(col);
        param(QStringLiteral("PCodClienteInic"), a);
        param(QStringLiteral("PCodClienteFim"), b);
        // b is bound twice because each placeholder needs its own parameter. With b "Costa",
        // "Costa Lima" sorts after "Costa" and gets in only through Starting With.
        param(QStringLiteral("PCodClienteFim2"), b);
    }

    if (!c.Grupos.isEmpty()) {
        QStringList partes;
        for (int i = 0; i < c.Grupos.size(); ++i) {
            const QString nome = QStringLiteral("PGrupo%1").arg(i);
            partes << QStringLiteral("Cliente.GruposProduto Like :") + nome;
            param(nome, QLatin1Char('%') + c.Grupos.at(i) + QLatin1Char('%'));
        }
        s << QStringLiteral("And (") + partes.join(c.TodosGrupos ? QStringLiteral(" And ") : QStringLiteral(" Or "))
                 + QLatin1Char(')');
    }
    if (!c.MultiStatus.isEmpty()) {
        QStringList nomes;
        for (int i = 0; i < c.MultiStatus.size(); ++i) {
            nomes << QStringLiteral(":PStatus%1").arg(i);
            // One placeholder is made per status (PStatus0, PStatus1, ...), and all of them go
            // into a single In list.
            param(QStringLiteral("PStatus%1").arg(i), c.MultiStatus.at(i));
        }
        s << QStringLiteral("And (Cliente.CodClasCli In (") + nomes.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    // A blank value adds no condition; otherwise the value is bound trimmed.
    auto igual = [&](const QString& valor, const QString& condicao, const QString& nome) {
        if (valor.trimmed().isEmpty())
            return;
        s << condicao;
        param(nome, valor.trimmed());
    };
    igual(c.TipoPessoa, QStringLiteral("And (Cliente.Pessoa_FJ = :PTipoPessoa)"), QStringLiteral("PTipoPessoa"));
    // When a route is given it takes precedence over state and city: the cities come from PracTra,
    // and Estado and CodCidade are ignored.
    if (!c.CodPraca.trimmed().isEmpty()) {
        igual(c.CodPraca,
              QStringLiteral("And (Cliente.CodCidade In (Select Pt.CodCidade From PracTra Pt Where Pt.CodPraca = :CodPraca))"),
              QStringLiteral("CodPraca"));
    } else {
        igual(c.Estado, QStringLiteral("And (Cliente.Estado = :PEstado)"), QStringLiteral("PEstado"));
        igual(c.CodCidade, QStringLiteral("And (Cliente.CodCidade = :PCodCidade)"), QStringLiteral("PCodCidade"));
    }
    igual(c.CodClasCli, QStringLiteral("And (Cliente.CodClasCli = :PCodClasCli)"), QStringLiteral("PCodClasCli"));
    igual(c.CodSegmento, QStringLiteral("And (Cliente.CodSegmento = :PCodSegmento)"), QStringLiteral("PCodSegmento"));
    igual(c.CodVendedor, QStringLiteral("And (Cliente.CodVendEnd1 = :PCodVendedor)"), QStringLiteral("PCodVendedor"));
    // The bairro is upper-cased before it is compared.
    igual(c.Bairro.toUpper(), QStringLiteral("And (Cliente.Bairro = :PBairro)"), QStringLiteral("PBairro"));
    igual(c.CodTranspt, QStringLiteral("And (Cliente.CodTranspt = :PCodTranspt)"), QStringLiteral("PCodTranspt"));
    if (c.ResponsavelVisivel)
        igual(c.CodResponsavel, QStringLiteral("And (Cliente.CodResponsavel = :PCodResponsavel)"),
              QStringLiteral("PCodResponsavel"));
    // The company code becomes a prefix match on the customer code: "01" becomes "01%".
    if (!c.CodEmpresa.trimmed().isEmpty())
        igual(c.CodEmpresa.trimmed() + QLatin1Char('%'), QStringLiteral("And (Cliente.CodCliente Like :PCodEmpresa)"),
              QStringLiteral("PCodEmpresa"));
    igual(c.CodRota, QStringLiteral("And (Cliente.CodRota = :PCodRota)"), QStringLiteral("PCodRota"));

    if (c.Periodo) {
        s << QStringLiteral("And Exists (Select * From DocuRec Where DocuRec.CodCliente = Cliente.CodCliente And "
                            "DocuRec.Situacao In (:PSit1, :PSit3, :PSit5) And DocuRec.Dt_Vencimento Between :PDataIni And :PDataFim)");
        param(QStringLiteral("PSit1"), QStringLiteral("1"));
        param(QStringLiteral("PSit3"), QStringLiteral("3"));
        param(QStringLiteral("PSit5"), QStringLiteral("5"));
        // The dates are bound as timestamps at the start of their day.
        param(QStringLiteral("PDataIni"), QDateTime(c.DataIni, QTime()));
        param(QStringLiteral("PDataFim"), QDateTime(c.DataFim, QTime()));
    }
    // BloqueioAmbos and AtividadeAmbos add no condition. A null CliBloqueado counts as not
    // blocked, and a null Ativo counts as active.
    if (c.Bloqueio == TCriteriosSelecao::Bloqueados)
        s << QStringLiteral("And ((Cliente.CliBloqueado Is Not Null) And (Cliente.CliBloqueado = 'S'))");
    else if (c.Bloqueio == TCriteriosSelecao::NaoBloqueados)
        s << QStringLiteral("And ((Cliente.CliBloqueado Is Null) Or (Cliente.CliBloqueado <> 'S'))");
    if (c.Atividade == TCriteriosSelecao::Ativos)
        s << QStringLiteral("And ((Cliente.Ativo Is Null) Or (Cliente.Ativo = 'S'))");
    else if (c.Atividade == TCriteriosSelecao::Inativos)
        s << QStringLiteral("And ((Cliente.Ativo Is Not Null) And (Cliente.Ativo <> 'S'))");
    if (c.ContratoVisivel) {
        // Contract types 1 and 2 count as having a contract; 0 or null counts as having none.
        // ContratoAmbos adds nothing.
        if (c.Contrato == TCriteriosSelecao::Com)
            s << QStringLiteral("And Cliente.TipoContrato in (1,2)");
        else if (c.Contrato == TCriteriosSelecao::Sem)
            s << QStringLiteral("And ((Cliente.TipoContrato = 0) or (Cliente.TipoContrato is null))");
    }
    if (!c.FormaPgto.trimmed().isEmpty()) {
        s << QStringLiteral("And (Cliente.FormaPgtoLiberado Like :PFormaPgto)");
        // The liberated payment fields are matched by containment, through a Like pattern with %
        // on both sides.
        param(QStringLiteral("PFormaPgto"), QLatin1Char('%') + c.FormaPgto.trimmed() + QLatin1Char('%'));
    }
    if (!c.PrazoPgto.trimmed().isEmpty()) {
        s << QStringLiteral("And (Cliente.PrazoPgtoLiberado Like :PPrazoPgto)");
        param(QStringLiteral("PPrazoPgto"), QLatin1Char('%') + c.PrazoPgto.trimmed() + QLatin1Char('%'));
    }

    if (c.OrdemRel == TCriteriosSelecao::Aniversario) {
        s << QStringLiteral("Order By Dia, Mes");
    } else if (c.OrdemRel == TCriteriosSelecao::Cep) {
        s << QStringLiteral("Order By Cliente.Cep");
    } else {
        // These columns follow the TOrdem order, so Numerica sorts by CodCliente. Cidades.Cidade
        // is available because of the Cidades join.
        static const char* const ordens[] = {"Cliente.CodCliente", "Cliente.Nome", "Cliente.Endereco",
                                             "Cliente.NomeFantasia", "Cidades.Cidade"};
        s << QStringLiteral("Order By ") + QString::fromLatin1(ordens[c.Ordem]);
    }
    r.Sql = s.join(QLatin1Char('\n'));
    return r;
}
