// "FICHA DO CLIENTE": one A4 page per sheet of the customer, drawn on the
// canvas report layer in millimetres.
#include "registers/customers/FichaCadastral.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/Canvas.h"
#include "registers/customers/FichaCadastralRelatorio.h"
#include "printing/TelaImp.h"

#include <QDate>
#include <QLineEdit>
#include <QPrinter>


// Returns a reference to one static handler, so whatever is assigned to it handles every later
// PImprimeFicha.
TFFichaCadastral::TSaidaFicha& TFFichaCadastral::SaidaFicha()
{
    static TSaidaFicha saida = [](const QString& resposta, const QVector<TPaginaRelCliente>& paginas) {
        TPaginaCanvas pagina;
        // 72 points per inch over 25.4 mm per inch, about 2.835 points per unit, so page
        // coordinates are given in millimetres.
        pagina.PontosPorUnidade = 72.0 / 25.4;
        pagina.Margens = QMarginsF(10, 10, 10, 10);
        auto desenho = [paginas](TCanvasRelatorio& c) { TRelClientes::Desenha(c, paginas); };
        // "V" opens a preview; any other answer goes to a high-resolution printer.
        if (resposta == QLatin1String("V")) {
            VisualizaCanvas(QStringLiteral("Dudorer - Ficha Cadastral"), pagina, desenho);
        } else {
            QPrinter impressora(QPrinter::HighResolution);
            ImprimeCanvas(impressora, pagina, desenho);
        }
    };
    return saida;
}

QVector<TPaginaRelCliente> TFFichaCadastral::PaginasFicha(const QString& codigo) const
{
    // The phones are taken from the screen's fields, not from the stored row.
    const TRelatorioFicha::TFones fones{TELEFONECLI->text().trimmed(), CELULARCLI->text().trimmed(),
                                        CampoDaColuna(QStringLiteral("TELEFONEEMP"))->text().trimmed()};
    return TRelatorioFicha(ConexaoPrincipal()).Paginas(codigo, fones);
}

// After a save: the print-destination dialog, then preview ("V") or print
// ("I") of the customer's sheets.
void TFFichaCadastral::PImprimeFicha(const QString& codigo)
{
    TTelaImp tela(this, ConexaoPrincipal());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("FFichaCadastral");
    // It is preset to "C", so if the dialog leaves it unchanged the check below returns and
    // nothing is produced.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta != QLatin1String("V") && resposta != QLatin1String("I"))
        return;
    SaidaFicha()(resposta, PaginasFicha(codigo));
}
