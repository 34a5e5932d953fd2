/*
 * Builds and prints promissory notes for one order on a character printer. A data module owns
 * named datasets: the order, its client and operation, parameter tables, receivables, the TabPromi
 * layout and an in-memory DocurecTmp. Prepara opens them and fills Notas either from the order's
 * receivables or from instalments generated from its payment term. PImprimePromissorias loads the
 * layout, asks for the output, configures TPrintFast and calls Imprime, which writes each note
 * field by field at the positions the layout gives. The layout must be loaded and Prepara must
 * have run before Imprime.
 */
#include "printing/documents/Promissoria.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Parcelas.h"
#include "core/ValorExtenso.h"
#include "core/db/DataSet.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Pedido.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/TabPdv.h"

#include <QHash>
#include <QLocale>

namespace {

const QString kMascaraValor = QStringLiteral("###,###,##0.00");

// Untrimmed field text; a null, inactive or empty dataset or an unknown field gives an empty
// string.
QString TextoPromissoria(TDataSet* ds, const QString& campo)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField* f = ds->FindField(campo);
    return f ? f->AsString() : QString();
}

// Field value as a number; every missing case, a null value included, reads as 0.
double Num(TDataSet* ds, const QString& campo)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return 0;
    TField* f = ds->FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// One TabPromi row. Linha is the number of line feeds written before the field, Coluna its column
// and Tamanho its width, where a negative width takes from the right. Tipo A reads a dataset
// field; any other type is a value chosen by Nome.
struct LinhaPromi {
    int Linha = 0, Coluna = 0, Tamanho = 0, Decimais = 0;
    QString Nome, Rotulo, Tipo, Tabela, Campo, TabelaChave, CampoChave;
    bool Selecionado = false;
};

} // namespace

struct TDmPromissoria::Dados {
    // Non-owning pointers keyed by upper-case name; they stay valid as long as donos holds the
    // objects.
    QHash<QString, TDataSet*> porNome; // upper-case name
    std::vector<std::unique_ptr<TDataSet>> donos;
    QList<LinhaPromi> layout;
    // Casts to TQuery, so it is only used for names created as queries, never for DOCURECTMP.
    TQuery* Q(const QString& nome) { return static_cast<TQuery*>(porNome.value(nome.toUpper())); }
};

TDmPromissoria::TDmPromissoria(TConexao* conexao) : m_conexao(conexao), m_d(std::make_unique<Dados>())
{
    // Each query gets the connection and its SQL but is not opened here; Prepara opens them.
    auto consulta = [this](const QString& nome, const QString& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetConnection(m_conexao);
        q->SQL().SetText(sql);
        m_d->porNome.insert(nome.toUpper(), q.get());
        m_d->donos.push_back(std::move(q));
    };
    consulta(QStringLiteral("PedidoC"), Entidades::Pedido::SqlLinhaDoPedidoNomeado());
    consulta(QStringLiteral("Cliente"), QStringLiteral("select *\nfrom Cliente\nwhere CodCliente = :PCodCliente"));
    consulta(QStringLiteral("CdOperc"), QStringLiteral("select *\nfrom CdOperc\nwhere CodOper = :PCodOper"));
    consulta(QStringLiteral("ParaFat"), QStringLiteral("Select TpOpPad, PromissoriaVlrTotal\nFrom ParaFat"));
    consulta(QStringLiteral("ParaCad"), Entidades::ParaCad::SqlLinhas());
    consulta(QStringLiteral("CondPag"), QStringLiteral("select * from CondPag"));
    consulta(QStringLiteral("Cidades"), Entidades::Cidade::SqlLinhas());
    consulta(QStringLiteral("Vendend"), QStringLiteral("select * from Vendend"));
    consulta(QStringLiteral("DocuRec"), QStringLiteral("select *\nfrom DocuRec\nwhere CodEmpresa  = :PCodEmpresa\nand     "
                                                       "NumDocOrig = :PNumDocOrig"));
    consulta(QStringLiteral("TabPromi"), QStringLiteral("select * from TabPromi\norder by Posicao"));
    // DocurecTmp has the four columns that CarregaNotas reads.
    auto tmp = std::make_unique<TMemTable>();
    tmp->AddField(QStringLiteral("CodDocto"), TFieldType::String, 20);
    tmp->AddField(QStringLiteral("Dt_Vencimento"), TFieldType::Date);
    tmp->AddField(QStringLiteral("ValorDocto"), TFieldType::Float);
    tmp->AddField(QStringLiteral("ValorDesc"), TFieldType::Float);
    m_d->porNome.insert(QStringLiteral("DOCURECTMP"), tmp.get());
    m_d->donos.push_back(std::move(tmp));
}

TDmPromissoria::~TDmPromissoria() = default;

// Names from the layout table are trimmed and upper-cased, so any case matches; an unknown name
// gives nullptr.
TDataSet* TDmPromissoria::Dataset(const QString& nome) const { return m_d->porNome.value(nome.trimmed().toUpper()); }

void TDmPromissoria::CarregaNotas(TDataSet& origem, bool valorTotal)
{
    Notas.clear();
    TNota total;
    double soma = 0;
    bool alguma = false;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        // Each note's value is the document value less its discount.
        const double valor = Num(&origem, QStringLiteral("ValorDocto")) - Num(&origem, QStringLiteral("ValorDesc"));
        const QDate venc = origem.FieldByName(QStringLiteral("Dt_Vencimento")).AsDate();
        TNota n{TextoPromissoria(&origem, QStringLiteral("CodDocto")), venc.toString(QStringLiteral("dd/MM/yyyy")),
                FFormataValorMascara(kMascaraValor, valor).trimmed()};
        // With valorTotal all rows collapse into one note with the last row's code and due date
        // and the sum as value. Rows of 100 and of 50 less 10 of discount give one note of 140,00.
        // Without rows Notas stays empty.
        if (valorTotal) {
            total = n;
            soma += valor;
            alguma = true;
        } else
            Notas << n;
    }
    if (valorTotal && alguma) {
        total.Valor = FFormataValorMascara(kMascaraValor, soma).trimmed();
        Notas << total;
    }
}

bool TDmPromissoria::Prepara(const QString& empresa, const QString& cliente, const QString& pedido, const QString& tipoPedido,
                             bool avisa)
{
    Dados& d = *m_d;
    // The parameter and lookup tables are reopened on every call, so each preparation reads
    // current data.
    for (const char* nome : {"ParaFat", "ParaCad", "CondPag", "Cidades", "Vendend"}) {
        TQuery* q = d.Q(QString::fromLatin1(nome));
        q->Close();
        q->Open();
    }
    TQuery* c = d.Q(QStringLiteral("PedidoC"));
    c->Close();
    c->ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    c->ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipoPedido);
    c->ParamByName(QStringLiteral("PCodPedido")).SetAsString(pedido);
    c->Open();
    // A missing order warns only when avisa is set and returns false either way.
    if (c->IsEmpty()) {
        if (avisa)
            MsgAviso(QStringLiteral("O pedido %1 %2, do cliente %3 da filial %4 não foi encontrado!")
                         .arg(tipoPedido, pedido, cliente, empresa));
        return false;
    }
    TQuery* cli = d.Q(QStringLiteral("Cliente"));
    cli->Close();
    cli->ParamByName(QStringLiteral("PCodCliente")).SetAsString(TextoPromissoria(c, QStringLiteral("CODCLIENTE")));
    cli->Open();
    TQuery* op = d.Q(QStringLiteral("CdOperc"));
    op->Close();
    // The operation is the default one from ParaFat, not one read from the order.
    op->ParamByName(QStringLiteral("PCodOper")).SetAsString(TextoPromissoria(d.Q(QStringLiteral("ParaFat")), QStringLiteral("TPOPPAD")));
    op->Open();
    const bool valorTotal = TextoPromissoria(d.Q(QStringLiteral("ParaFat")), QStringLiteral("PROMISSORIAVLRTOTAL")) == QLatin1String("S");
    Notas.clear();
    // When the operation does not generate receivables, the notes come from instalments generated
    // here from the order's payment term; an empty term leaves Notas empty.
    if (TextoPromissoria(op, QStringLiteral("GERAREC")) != QLatin1String("S")) {
        const QString prazo = TextoPromissoria(c, QStringLiteral("CODPRAZO")).trimmed();
        if (!prazo.isEmpty()) {
            // DocurecTmp is reached through Dataset because Q would cast the memory table to
            // TQuery.
            auto* tmp = static_cast<TMemTable*>(Dataset(QStringLiteral("DocurecTmp")));
            if (!tmp->Active())
                tmp->Open();
            tmp->EmptyTable();
            TDadosParcelas p;
            p.Documento = tipoPedido + pedido;
            p.Valor = Num(c, QStringLiteral("TOTALPEDIDO"));
            p.Data = c->FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
            p.CodCliente = TextoPromissoria(c, QStringLiteral("CODCLIENTE"));
            p.CodVendedor = TextoPromissoria(c, QStringLiteral("CODVENDEDOR"));
            p.CodPrazo = prazo;
            p.LiquidarDocAVistaRec = QStringLiteral("N");
            PGeraParcelas(m_conexao, *tmp, p);
            CarregaNotas(*tmp, valorTotal);
            // The generated rows are discarded once the notes are copied, so nothing carries over
            // to the next call.
            tmp->EmptyTable();
            tmp->Close();
        }
    } else {
        TQuery* dr = d.Q(QStringLiteral("DocuRec"));
        dr->Close();
        dr->ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(TextoPromissoria(c, QStringLiteral("CODEMPRESA")));
        dr->ParamByName(QStringLiteral("PNumDocOrig")).SetAsString(tipoPedido + pedido);
        dr->Open();
        CarregaNotas(*dr, valorTotal);
        // DocuRec is left on its first row, which Imprime reads for layout fields other than the
        // code, due date and value.
        dr->First();
    }
    // True only when there is a note and the first one has a document code.
    return !Notas.isEmpty() && !Notas.first().CodDocto.isEmpty();
}

void TDmPromissoria::PImprimePromissorias(const QString& empresa, const QString& cliente, const QString& pedido,
                                          const QString& tipoPedido)
{
    Dados& d = *m_d;
    TQuery* tab = d.Q(QStringLiteral("TabPromi"));
    tab->Close();
    tab->Open();
    // Without layout rows nothing is asked or printed.
    if (tab->IsEmpty())
        return;
    d.layout.clear();
    for (tab->First(); !tab->Eof(); tab->Next()) {
        LinhaPromi l;
        l.Linha = int(Num(tab, QStringLiteral("LINHA")));
        l.Coluna = int(Num(tab, QStringLiteral("COLUNA")));
        l.Tamanho = int(Num(tab, QStringLiteral("TAMANHO")));
        l.Decimais = int(Num(tab, QStringLiteral("DECIMAIS")));
        l.Nome = TextoPromissoria(tab, QStringLiteral("NOME"));
        l.Rotulo = TextoPromissoria(tab, QStringLiteral("ROTULO"));
        l.Tipo = TextoPromissoria(tab, QStringLiteral("TIPO"));
        l.Tabela = TextoPromissoria(tab, QStringLiteral("TABELA")).trimmed();
        l.Campo = TextoPromissoria(tab, QStringLiteral("CAMPO")).trimmed();
        l.TabelaChave = TextoPromissoria(tab, QStringLiteral("TABELACHAVE")).trimmed();
        l.CampoChave = TextoPromissoria(tab, QStringLiteral("CAMPOCHAVE")).trimmed();
        l.Selecionado = TextoPromissoria(tab, QStringLiteral("SELECIONADO_IMPRESSO")) == QLatin1String("S");
        d.layout << l;
    }
    // This call warns the user when the order is missing; the repeated call further down does not.
    if (!Prepara(empresa, cliente, pedido, tipoPedido, true))
        return;
    TTelaImp tela(nullptr, m_conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("RLPROMIS");
    // The option is preset to C, so unless the dialog stores another one the print is cancelled; V
    // means preview.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast imp;
    imp.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, m_conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, m_conexao);
    // A failed configuration ends the print without a message.
    if (!ConfiguraPrintFast(imp, QStringLiteral("RLPROMIS"), relatorP, rlPadrao))
        return;
    // A reprint of a saved file replays its pages without reading the order again.
    if (imp.ReimprimeArquivo) {
        imp.PReimprimePaginas();
        return;
    }
    imp.PageHeader = false;
    // The report is ended on every path, so that the port or spool is never left open.
    try {
        // The data is prepared again after the dialog, right before writing.
        Prepara(empresa, cliente, pedido, tipoPedido, false);
        Imprime(imp);
    } catch (...) {
        imp.PFinalizaRelatorio();
        throw;
    }
    imp.PFinalizaRelatorio();
}

void TDmPromissoria::Imprime(TPrintFast& imp)
{
    Dados& d = *m_d;
    // The default line width is 160, replaced by the Tamanho of a Tamanho da Linha row when
    // positive. A selected Pular Pagina row starts a new page after each note.
    int largura = 160;
    bool pula = false;
    for (const LinhaPromi& l : d.layout) {
        if (l.Nome == QLatin1String("Tamanho da Linha") && l.Tamanho > 0)
            largura = l.Tamanho;
        if (l.Nome == QLatin1String("Pular Pagina") && l.Selecionado)
            pula = true;
    }
    imp.PageWidth = largura;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    auto escreve = [&imp](const QString& t, int coluna) { imp.PImprimeColuna(QString(), t, coluna, false); };
    for (const TNota& nota : std::as_const(Notas)) {
        // A note without a document code ends the printing of all remaining notes.
        if (nota.CodDocto.isEmpty())
            break;
        // Thousands dots are removed before the value is read back for the words: 1.234,56 becomes
        // 1234,56.
        const QString extenso = FValorExtenso(FTextoParaValor(QString(nota.Valor).remove(QLatin1Char('.'))));
        const QDate venc = QDate::fromString(nota.Vencimento, QStringLiteral("dd/MM/yyyy"));
        for (const LinhaPromi& l : std::as_const(d.layout)) {
            if (!l.Selecionado)
                continue;
            // The line feeds come before every selected row, even one that then prints nothing, so
            // Linha counts lines from the previous field.
            for (int i = 0; i < l.Linha; ++i)
                imp.PImprimeColuna(QString(), QString(), 0, true);
            if (l.Tipo != QLatin1String("A")) {
                // CAMPOLIVRE rows print their label as fixed text.
                if (l.Nome.toUpper().startsWith(QLatin1String("CAMPOLIVRE"))) {
                    escreve(l.Rotulo.trimmed(), l.Coluna);
                    continue;
                }
                QString t;
                const QString& n = l.Nome;
                if (n == QLatin1String("Data Emissao"))
                    t = LoginContext().DataMovimento;
                else if (n == QLatin1String("Extenso 1")) {
                    t = extenso;
                    // Words shorter than the field width are padded with asterisks to fill it.
                    if (t.size() < l.Tamanho)
                        t += QString(l.Tamanho - t.size(), QLatin1Char('*'));
                } else if (n == QLatin1String("Numero Duplicata"))
                    t = nota.CodDocto;
                else if (n == QLatin1String("Vencimento"))
                    t = nota.Vencimento;
                else if (n == QLatin1String("Valor"))
                    t = FEspacosEsquerda(l.Tamanho, nota.Valor);
                else if (n == QLatin1String("Vencimento Extenso"))
                    t = QStringLiteral("%1       %2          %3")
                            .arg(venc.toString(QStringLiteral("dd")).rightJustified(2))
                            .arg(br.monthName(venc.month(), QLocale::LongFormat).leftJustified(9))
                            .arg(venc.toString(QStringLiteral("yyyy")).rightJustified(4));
                else if (n == QLatin1String("Vencimento Extenso 2"))
                    t = venc.toString(QStringLiteral("dd")) + QStringLiteral(" dia(s) de ") +
                        br.monthName(venc.month(), QLocale::LongFormat) + QStringLiteral(" do ano de ") +
                        venc.toString(QStringLiteral("yyyy"));
                else if (n == QLatin1String("Data por Extenso"))
                    t = FDataExtenso(nota.Vencimento);
                else if (n == QLatin1String("Emissao por Extenso"))
                    t = FDataExtenso(LoginContext().DataMovimento);
                else
                    continue;
                escreve(t, l.Coluna);
                continue;
            }
            // An unknown table or key table stops the print with an exception, which
            // PImprimePromissorias passes on after ending the report.
            TDataSet* ds = Dataset(l.Tabela);
            if (!ds)
                throw Exception(QStringLiteral("Erro na tabulação de %1: A tabela %2 não foi encontrada!").arg(l.Nome, l.Tabela));
            TDataSet* chave = nullptr;
            if (!l.TabelaChave.isEmpty()) {
                chave = Dataset(l.TabelaChave);
                if (!chave)
                    throw Exception(QStringLiteral("Erro na tabulação de %1: A tabela chave %2 não foi encontrada!")
                                        .arg(l.Nome, l.TabelaChave));
            }
            QString v;
            bool numero = false;
            if (chave) {
                // With a key table, the key value is read from that table's current row and
                // located in the target table; no match leaves the field empty.
                const QString k = TextoPromissoria(chave, l.CampoChave);
                if (ds->Active() && ds->Locate(l.CampoChave, k))
                    v = ds->FieldByName(l.Campo).AsString();
            } else if (l.Tabela == QLatin1String("DOCUREC") &&
                       (l.Campo == QLatin1String("CODDOCTO") || l.Campo == QLatin1String("DT_VENCIMENTO") ||
                        l.Campo == QLatin1String("VALORDOCTO"))) {
                // Code, due date and value of DOCUREC come from the note itself, so each note
                // prints its own values, and the summed value when valorTotal is set.
                if (l.Campo == QLatin1String("CODDOCTO"))
                    v = nota.CodDocto;
                else if (l.Campo == QLatin1String("DT_VENCIMENTO"))
                    v = nota.Vencimento;
                else {
                    v = nota.Valor;
                    numero = true;
                }
            } else if (ds->Active() && !ds->IsEmpty()) {
                // Any other field is read from the dataset's current row; integer and float types
                // count as numbers.
                TField& f = ds->FieldByName(l.Campo);
                v = f.AsString();
                const TFieldType tipo = f.DataType();
                numero = tipo == TFieldType::Integer || tipo == TFieldType::LargeInt || tipo == TFieldType::Float;
            }
            // A negative width passes its absolute value to FDireita, a positive width keeps that
            // many leading characters, and zero keeps the text whole.
            if (l.Tamanho < 0)
                v = FDireita(v, -l.Tamanho);
            else if (l.Tamanho > 0)
                v = v.left(l.Tamanho);
            // A number with decimals set is reformatted: empty text becomes 0, dots and spaces are
            // removed, then the value is formatted with CasasDecimais of Decimais and padded to
            // the field width.
            if (l.Decimais != 0 && numero) {
                if (v.trimmed().isEmpty())
                    v = QStringLiteral("0");
                v = FEspacosEsquerda(l.Tamanho, TPrintFast::FFormataNumero(CasasDecimais(l.Decimais),
                                                                          FTextoParaValor(QString(v).remove(QLatin1Char('.')).remove(QLatin1Char(' '))))
                                                    .trimmed());
            }
            // A non-empty label is printed before the value, separated by a space.
            escreve(l.Rotulo.trimmed().isEmpty() ? v : l.Rotulo.trimmed() + QLatin1Char(' ') + v, l.Coluna);
        }
        // A line feed closes each note.
        imp.PImprimeColuna(QString(), QString(), 0, true);
        if (pula)
            imp.PNovaPagina();
    }
}
