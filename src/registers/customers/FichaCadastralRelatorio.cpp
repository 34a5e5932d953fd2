// "FICHA DO CLIENTE": one A4 page per sheet of the customer, in millimetres.
#include "registers/customers/FichaCadastralRelatorio.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDate>

namespace relficha {

const char* const kDeclaracao =
    "Assumo inteira responsabilidade pelas informações prestadas e autorizo sua confirmação. Comprometo-me a informar ao "
    "crediário, em caso de mudança, meu novo endereço. Autorizo, nos termos do parágrafo 2º, art 43 do código de defesa do "
    "consumidor, o registro do meu débito, no serviço de proteção ao crédito, caso haja inadimplência do cumprimento de "
    "minha obrigação perante esta empresa.";

// Words of a text in lines of at most largura characters.
QStringList Quebra(const QString& texto, int largura)
{
    QStringList linhas;
    QString atual;
    // Words are filled greedily. With largura 10, "aaa bbbb cc" gives "aaa bbbb" (8 characters)
    // and then "cc", because adding it would make 11. A single word longer than largura gets a
    // line of its own and is not split.
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!atual.isEmpty() && atual.size() + 1 + palavra.size() > largura) {
            linhas << atual;
            atual.clear();
        }
        atual += (atual.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

} // namespace relficha

namespace {

// The heading of every page: the company, the sheet's title with the user,
// the customer's register and renewal dates.
void Cabecalho(TPaginaRelCliente& p, const QString& cadastro, const QString& renovar)
{
    // Positions are x and y in millimetres; the default is 9 point, not bold.
    auto texto = [&p](double x, double y, const QString& t, double pontos = 9, bool negrito = false) {
        p.textos.append({x, y, t, pontos, negrito});
    };
    texto(10, 15, LoginContext().NomeEmpresa, 11, true);
    texto(10, 21, QStringLiteral("FICHA DO CLIENTE ") + LoginContext().Usuario, 11, true);
    // Column 140 holds the right-hand block, opposite the company and title lines.
    texto(140, 15, QStringLiteral("CLIENTE DESDE : ") + cadastro);
    texto(140, 21, QStringLiteral("RENOVAR : ") + renovar);
}

} // namespace

QVector<TPaginaRelCliente> TRelatorioFicha::Paginas(const QString& codigo, const TFones& fones) const
{
    TQueryBdeDbExpress q(m_conexao);
    // With left joins, a missing city or customer only leaves nulls. A city name joined with "||"
    // to a null part becomes null in SQL, and v then shows it as empty.
    q.SQL().SetText(QStringLiteral(
        "select F.CODCLIENTE, F.NOMECLI, F.DATANASCIMENTOCLI, F.NOMECON, F.DATANASCIMENTOCON, F.ENDERECORESCLI, "
        "Cidade1.CIDADE || ' / ' || F.UFRESCLI as CIDADEUF, F.BAIRRORESCLI, F.CEPRESCLI, F.NOMEMAECLI, F.NOMEPAICLI, "
        "F.CGCCPFCLI, F.RGCLI, F.NATURALIDADE, F.NOMEEMP, F.ENDERECOEMP, Cidade2.CIDADE || ' / ' || F.UFEMP as CIDADEUFEMP, "
        "F.CARGOFUNCAOCLI, F.RENDACLI, F.RENDACON, F.OUTRASRENDASCLI, F.EMAILCLI, CLIENTE.DT_CADASTRO, CLIENTE.INSCEST, "
        "CLIENTE.HOMEPAGE, CLIENTE.OBSERVACAO, F.NOMEREF1, F.TELEFONEREF1, F.NOMEREF2, F.TELEFONEREF2, CLIENTE.DT_VALCAD, "
        "CLIENTE.LIMITECREDITO from FICHACADASTRAL F "
        "left join CIDADES Cidade1 on (Cidade1.CODCIDADE = F.CODCIDADERESCLI) "
        "left join CIDADES Cidade2 on (Cidade2.CODCIDADE = F.CODCIDADEEMP) "
        "left join CLIENTE on (CLIENTE.CODCLIENTE = F.CODCLIENTE) "
        "where F.CODCLIENTE = :PCodCliente order by F.CODFICHA"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
    q.Open();
    auto v = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    // A null or invalid date becomes empty rather than a formatted text.
    auto data = [&q](const char* c) {
        const QDate d = q.FieldByName(QString::fromLatin1(c)).Value().toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    auto valor = [&q](const char* c) {
        const QVariant x = q.FieldByName(QString::fromLatin1(c)).Value();
        // A null value stays empty; any other value is formatted with the thousands mask and two
        // decimals.
        return x.isNull() ? QString() : FFormataValorMascara(QStringLiteral("###,###,##0.00"), x.toDouble());
    };
    QVector<TPaginaRelCliente> paginas;
    // Each sheet row, in CODFICHA order, becomes one page.
    for (q.First(); !q.Eof(); q.Next()) {
        TPaginaRelCliente p;
        auto texto = [&p](double x, double y, const QString& t, double pontos = 9, bool negrito = false) {
            p.textos.append({x, y, t, pontos, negrito});
        };
        Cabecalho(p, data("DT_CADASTRO"), data("DT_VALCAD"));
        // The body starts at 32 mm, below the heading lines at 15 and 21.
        double y = 32;
        // The left label sits at 10 mm and its value at 38; the optional right pair sits at 140
        // and 158. Each call moves y down 6 mm, so the order of the calls below sets the vertical
        // layout.
        auto linha = [&](const QString& rotulo, const QString& valorEsq, const QString& rotuloDir = QString(),
                         const QString& valorDir = QString()) {
            texto(10, y, rotulo);
            texto(38, y, QStringLiteral(": ") + valorEsq);
            if (!rotuloDir.isEmpty()) {
                texto(140, y, rotuloDir);
                texto(158, y, QStringLiteral(": ") + valorDir);
            }
            y += 6;
        };
        linha(QStringLiteral("Código"), v("CODCLIENTE"), QStringLiteral("Código"), v("CODCLIENTE"));
        linha(QStringLiteral("NOME"), v("NOMECLI"));
        linha(QStringLiteral("Dt. Cadastro"), data("DT_CADASTRO"), QStringLiteral("Dt. Nasc."), data("DATANASCIMENTOCLI"));
        linha(QStringLiteral("Cônjuge"), v("NOMECON"), QStringLiteral("Dt. Nasc."), data("DATANASCIMENTOCON"));
        linha(QStringLiteral("Endereço"), v("ENDERECORESCLI"));
        linha(QStringLiteral("Bairro"), v("BAIRRORESCLI"));
        linha(QStringLiteral("Cidade/UF"), v("CIDADEUF"), QStringLiteral("CEP"), v("CEPRESCLI"));
        linha(QStringLiteral("Telefone"), fones.Telefone, QStringLiteral("Celular"), fones.Celular);
        linha(QStringLiteral("Filiação"), v("NOMEMAECLI"));
        // An empty label puts the father's name on the line under the mother's, as a continuation
        // of "Filiação".
        linha(QString(), v("NOMEPAICLI"));
        linha(QStringLiteral("CPF/CNPJ"), v("CGCCPFCLI"));
        linha(QStringLiteral("Inscrição Est."), v("INSCEST"), QStringLiteral("DI"), v("RGCLI"));
        linha(QStringLiteral("Naturalidade"), v("NATURALIDADE"));
        linha(QStringLiteral("Local Trabalho"), v("NOMEEMP"), QStringLiteral("Fone"), fones.TelefoneEmpresa);
        linha(QStringLiteral("Endereço Trab."), v("ENDERECOEMP"));
        linha(QString(), v("CIDADEUFEMP"));
        linha(QStringLiteral("Cargo"), v("CARGOFUNCAOCLI"));
        linha(QStringLiteral("Renda"), valor("RENDACLI"), QStringLiteral("CRÉDITO"), valor("LIMITECREDITO"));
        linha(QStringLiteral("Outras Rendas"), valor("OUTRASRENDASCLI"));
        linha(QStringLiteral("E-Mail"), v("EMAILCLI"));
        linha(QStringLiteral("Página Web"), v("HOMEPAGE"));
        linha(QStringLiteral("Observações"), v("OBSERVACAO"));
        y += 6;
        texto(10, y, QStringLiteral("Assinatura ________________________________________________________________________"));
        y += 8;
        // The declaration is set at 8 point with 4.5 mm between lines, in lines of up to 110
        // characters.
        for (const QString& l : relficha::Quebra(QString::fromUtf8(relficha::kDeclaracao), 110)) {
            texto(10, y, l, 8);
            y += 4.5;
        }
        y += 2;
        // A rule across the page, from 10 to 200 mm, separates the declaration from the
        // references.
        p.linhas.append(QLineF(10, y, 200, y));
        y += 6;
        texto(10, y, QStringLiteral("REFÊRENCIAS PESSOAIS/COMERCIAIS"), 9, true);
        y += 6;
        texto(10, y, QStringLiteral("NOME DA REFERÊNCIA"), 9, true);
        texto(140, y, QStringLiteral("TELEFONES"), 9, true);
        y += 6;
        texto(10, y, v("NOMEREF1"));
        texto(140, y, v("TELEFONEREF1"));
        y += 6;
        texto(10, y, v("NOMEREF2"));
        texto(140, y, v("TELEFONEREF2"));
        paginas.append(p);
    }
    // A customer without a stored sheet still gets the page with its heading.
    if (paginas.isEmpty()) {
        TPaginaRelCliente p;
        // With empty dates, the heading shows its two date labels with nothing after them.
        Cabecalho(p, QString(), QString());
        paginas.append(p);
    }
    return paginas;
}
