#pragma once

// Log do módulo: um arquivo de texto por módulo e dia na pasta do programa
// ("Log" + módulo + aaaammdd + ".txt"), ligado por [LOG] Ativo=S do NFe.ini.
// Uma linha por evento, escrita sob trava por qualquer linha de execução.

#include <QMutex>
#include <QString>

enum class TNivelLog { DEBUG = 0, INFO = 1, ALERTA = 2, ERRO = 3 };

class TLog
{
public:
    explicit TLog(const QString& modulo);
    ~TLog();
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    // remetente: o nome da classe de quem escreve; nulo dá "*".
    void Info(const char* remetente, const QString& texto);
    void Erro(const char* remetente, const QString& texto);
    void Escreve(const char* remetente, TNivelLog nivel, const QString& texto);

    QString Arquivo() const { return m_arquivo; }
    bool Ativo() const { return m_ativo; }

private:
    QString m_arquivo;
    QMutex m_trava;
    bool m_ativo = false;
};

// Cria o log do processo (uma vez: a segunda chamada nada faz).
void IniciaLog(const QString& modulo);
// O log do processo; falha com "Log não inicializado" antes de IniciaLog.
TLog& LogAtual();
// Fecha o log do processo (fim do programa; testes).
void EncerraLog();
