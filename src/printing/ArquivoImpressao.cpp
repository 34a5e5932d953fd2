/*
 * Checks a file name typed for saving a report or printing a saved one again, and copies the print
 * dialog's choices into the printer options.
 */
#include "printing/ArquivoImpressao.h"

#include "core/LoginContext.h"

#include <QDir>
#include <QFileInfo>

TConferenciaArquivoImp FConfereArquivoImp(const QString& digitado, bool salvar)
{
    TConferenciaArquivoImp c;
    const QString nome = digitado.trimmed();
    // A blank name returns Aceita with no name and no message.
    if (nome.isEmpty())
        return c;
    const QFileInfo fi(nome);
    const auto termina = [&c](TConferenciaArquivoImp::TFim fim, const QString& mensagem) {
        c.fim = fim;
        c.mensagem = mensagem;
        return c;
    };
    // The suffix is compared in upper case, so "rel.TXT" passes. "rel.doc" gives back "rel.txt",
    // and "c:/a/rel" gives back "c:/a/rel.txt".
    if (fi.suffix().toUpper() != QLatin1String("TXT")) {
        c.nome = fi.path() == QLatin1String(".")
                     ? fi.completeBaseName() + QStringLiteral(".txt")
                     : fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".txt");
        return termina(TConferenciaArquivoImp::Corrigido, QStringLiteral("Os Arquivos devem ser do Tipo Texto (.txt)!"));
    }
    // A bare name without a folder separator is refused even when the file exists in the current
    // folder.
    const bool temPasta = nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'));
    if (!temPasta || !QDir(fi.absolutePath()).exists())
        return termina(TConferenciaArquivoImp::Recusa,
                       QStringLiteral("Nome de arquivo inválido!\rVerifique se o caminho informado existe."));
    if (fi.exists() && salvar)
        return termina(TConferenciaArquivoImp::PerguntaSubstitui,
                       QStringLiteral("Arquivo já existente. Deseja substituí-lo ?"));
    if (!fi.exists() && !salvar)
        return termina(TConferenciaArquivoImp::Recusa, QStringLiteral("Este arquivo não existe no diretório atual!"));
    return c;
}

void PAplicaEscolhaTelaImp(const TEscolhaTelaImp& e, TOpcoesImpressao& op)
{
    // Everything is reset first, so an option not chosen in this dialog never carries over.
    op.PaginasImpressao.clear();
    op.ArquivoImpressao.clear();
    op.TodasPaginasImpressao = true;
    op.ReimpressaoArquivo = false;
    if (e.paginas)
        op.PaginasImpressao = e.textoPaginas;
    // The "all pages" choice applies whenever page text was typed, even without "Páginas:" chosen.
    if (!e.textoPaginas.isEmpty())
        op.TodasPaginasImpressao = e.todas;
    if (e.salva && !e.arquivoSalvo.trimmed().isEmpty())
        op.ArquivoImpressao = e.arquivoSalvo.trimmed();
    // The reprint is applied after the save, so it replaces the save file.
    if (e.reimprime && !e.arquivoReimpresso.trimmed().isEmpty()) {
        op.ArquivoImpressao = e.arquivoReimpresso.trimmed();
        op.ReimpressaoArquivo = true;
    }
}
