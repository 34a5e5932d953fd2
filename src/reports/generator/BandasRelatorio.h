#pragma once

// As bandas de um layout do gerador de relatórios e seus campos.

#include "reports/generator/expressao/Expressao.h"

#include <QChar>
#include <QString>
#include <memory>
#include <vector>

class TDataSet;
class TBanda;

// Com o que os campos são avaliados: as funções de usuário e o resolvedor
// dos identificadores (colunas das fontes e parâmetros da execução).
struct TContextoAvaliacao {
    TDataSet* funcoes = nullptr;
    TResolveIdentificador resolve;
};

// Um campo impresso, ou uma fórmula de grupo, com seus acumuladores.
class TCampoBanda
{
public:
    TCampoBanda(TBanda* banda, const TContextoAvaliacao* contexto) : banda(banda), m_contexto(contexto) { PZera(); }

    void PZera();
    void PAcumula();
    bool FMudou();
    void PGuardaValor();
    QString FTexto() const;
    // Avalia de novo um campo de valor (não de totais): os cabeçalhos e
    // rodapés de página mostram o valor do momento em que são impressos.
    void PReavalia();

    TBanda* banda;
    int tipo = 0;                            // 0 texto, 1 data/hora, 2 número
    QChar operacao = QLatin1Char(' ');
    QString expressao;
    QString mascara;
    int linha = 0, coluna = 0, altura = 0, largura = 0;
    QChar alinhamento = QLatin1Char(' ');

private:
    TExpressao FAvalia() const;
    QString FTextoData(double valor) const;
    QString FTextoNumero(double valor) const;

    const TContextoAvaliacao* m_contexto;
    int m_contador = 0;
    double m_soma = 0, m_maior = 0, m_menor = 0;
    // Os textos começam "sem valor ainda", não como um texto que nenhum valor alcança.
    bool m_temTexto = false;
    QString m_maiorTexto, m_menorTexto;
    TExpressao m_ultimo;
    bool m_temGuardado = false;
    QString m_guardado;
};

class TBanda
{
public:
    explicit TBanda(TBanda* pai) : pai(pai) {}
    // Linhas que a banda ocupa na página.
    int FAltura() const;

    bool impressa = false;
    int altura = 0;
    int bordaSup = 2, bordaInf = 2;
    int tipo = 0;
    std::vector<std::unique_ptr<TCampoBanda>> campos;
    std::vector<std::unique_ptr<TCampoBanda>> formulas;
    std::unique_ptr<TBanda> cabecalhoPagina, cabecalhoGrupo, proximoNivel, rodapeGrupo, rodapePagina;
    // Listas de trabalho de uma banda principal (referências).
    std::vector<TCampoBanda*> acumular;
    std::vector<TBanda*> niveis;
    std::vector<TCampoBanda*> observados;
    TBanda* pai;

    // Os filhos na ordem em que as listas os percorrem.
    std::vector<TBanda*> FFilhos() const;
};

// Texto de uma expressão como um literal de texto da linguagem.
QString FLiteralTexto(const QString& texto);
