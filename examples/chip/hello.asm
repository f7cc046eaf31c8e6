; 芯片模式示例三 串口发送 HELLO 并回显
; 从 0000H 开始运行（workbench-cli 加 --peripherals --clock 11.0592M）。
; 作用：串口方式 1，定时器 T1 方式 2（TH1 = FDH，SMOD = 0）定出 9600 波特；
;       先发送 "HELLO" 和回车换行，然后把收到的每个字节原样发回。
; 输入：--uart-in 文件里的字节，一个接一个到达。
; 输出：--uart-out 文件得到串口发出的字节。
;
; Chip-mode example 3: "HELLO" through the serial port, then an echo.
; Runs from 0000H (workbench-cli with --peripherals --clock 11.0592M).
; Serial mode 1 at 9600 baud from timer 1 in mode 2 (TH1 = FDH, SMOD = 0). Sends "HELLO" and
; a line end, then sends back every byte it receives.
; Inputs: the bytes of the --uart-in file, arriving one after another.
; Outputs: the --uart-out file receives what the serial port sends.

        NAME    HELLO

        CSEG    AT 0000H
        LJMP    HELLO_MAIN

        CSEG    AT 0030H
HELLO_MAIN:
        MOV     SP,#5FH
        MOV     TMOD,#20H       ; timer 1: 8 bits, reloaded
        MOV     TH1,#0FDH       ; 9600 baud at 11.0592 MHz
        MOV     TL1,#0FDH
        MOV     SCON,#50H       ; mode 1, receiver on
        SETB    TR1
        MOV     DPTR,#HELLO_TEXT
HELLO_NEXT:
        CLR     A
        MOVC    A,@A+DPTR
        JZ      HELLO_ECHO
        CALL    HELLO_SEND
        INC     DPTR
        SJMP    HELLO_NEXT
HELLO_ECHO:
        JNB     RI,HELLO_ECHO
        CLR     RI
        MOV     A,SBUF
        CALL    HELLO_SEND
        SJMP    HELLO_ECHO

; Sends A and waits until its last bit has left.
HELLO_SEND:
        MOV     SBUF,A
        JNB     TI,$
        CLR     TI
        RET

HELLO_TEXT:
        DB      'HELLO', 0DH, 0AH, 0

        END
